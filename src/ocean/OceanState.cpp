#include "CellLayers.h"

namespace {
// A new store only for a new side: the same stores, cleared, for the same one.
template <class TGrid> void ClearAt(TGrid& grid, int side) {
  if (grid.Stride() == side)
    grid.Clear();
  else
    grid.Resize(side);
}

// Each halo entry takes the interior entry on the opposite edge. The corners are never read, as
// neighbourhoods are orthogonal, and so are left alone.
template <class TEntry> void CopyOppositeEdges(int n, TEntry entry) {
  for (int m = 1; m <= n; ++m) {
    entry(0, m) = entry(n, m);
    entry(m, 0) = entry(m, n);
    entry(n + 1, m) = entry(1, m);
    entry(m, n + 1) = entry(m, 1);
  }
}
} // namespace

void TOcean::ResetOcean() {
  StepPending = false;
  Chronon = 1;
  LaidOutSize = std::clamp(Settings.FieldSize, 1, LargestFieldSize);
  const int side = StoreSide(LaidOutSize);
  ClearAt(Cells, side);
  ClearAt(Hunger, side);
  ClearAt(HungerNew, side);
}

void TOcean::RefreshHalo(TCellLayer layer) {
  CopyOppositeEdges(FieldSize(),
                    [this, layer](int i, int j) -> std::uint8_t& { return Cells[i][j].*layer; });
}

void TOcean::RefreshCellHalo() {
  CopyOppositeEdges(FieldSize(), [this](int i, int j) -> TCell& { return Cells[i][j]; });
}

void TOcean::RefreshHalo(THungerGrid& layer) {
  CopyOppositeEdges(FieldSize(), [&layer](int i, int j) -> std::int32_t& { return layer[i][j]; });
}
