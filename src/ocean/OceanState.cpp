#include "CellLayers.h"

namespace {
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

void TOceanState::ResetOcean() {
  Chronon = 1;
  LaidOutSize = std::clamp(Settings.FieldSize, 1, LargestFieldSize);
  const int side = StoreSide(LaidOutSize);
  Cells.Resize(side);
  Hunger.Resize(side);
  HungerNew.Resize(side);
}

// Through the stores' entries held in locals: a byte written through a member could, as far as
// the compiler knows, change the member, which it would then read again for every entry.
void TOceanState::RefreshHalo(TCellLayer layer) {
  TCell* const cells = Cells.Data();
  const std::ptrdiff_t stride = Cells.Stride();
  CopyOppositeEdges(FieldSize(),
                    [=](int i, int j) -> std::uint8_t& { return cells[i * stride + j].*layer; });
}

void TOceanState::RefreshCellHalo() {
  TCell* const cells = Cells.Data();
  const std::ptrdiff_t stride = Cells.Stride();
  CopyOppositeEdges(FieldSize(), [=](int i, int j) -> TCell& { return cells[i * stride + j]; });
}

void TOceanState::RefreshHalo(THungerGrid& layer) {
  std::int32_t* const entries = layer.Data();
  const std::ptrdiff_t stride = layer.Stride();
  CopyOppositeEdges(FieldSize(),
                    [=](int i, int j) -> std::int32_t& { return entries[i * stride + j]; });
}
