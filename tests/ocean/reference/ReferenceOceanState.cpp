/*
 * Lays out the store and keeps its halo, the border that lets neighbour reads cross an edge
 * without wrapping.
 */
#include "ReferenceOcean.h"

namespace {
template <class TGrid> void Clear(TGrid& grid, int side) { grid.Resize(side); }

template <class TEntry> void CopyOppositeEdges(int n, TEntry entry) {
  // The four halo corners are left out, since no cell has a diagonal neighbour.
  for (int m = 1; m <= n; ++m) {
    entry(0, m) = entry(n, m);
    entry(m, 0) = entry(m, n);
    entry(n + 1, m) = entry(1, m);
    entry(m, n + 1) = entry(m, 1);
  }
}
} // namespace

void TReferenceOcean::ResetOcean() {
  Chronon = 1;
  // Settings.FieldSize stays unclamped, so loops must use FieldSize(): a setting of 0 gives a
  // field of 1.
  LaidOutSize = std::clamp(Settings.FieldSize, 1, LargestFieldSize);
  const int side = StoreSide(LaidOutSize);
  Clear(Cells, side);
  Clear(Hunger, side);
  Clear(HungerNew, side);
}

void TReferenceOcean::RefreshHalo(TCellLayer layer) {
  CopyOppositeEdges(FieldSize(),
                    [this, layer](int i, int j) -> std::uint8_t& { return Cells[i][j].*layer; });
}

void TReferenceOcean::RefreshHalo(THungerGrid& layer) {
  CopyOppositeEdges(FieldSize(), [&layer](int i, int j) -> std::int32_t& { return layer[i][j]; });
}
