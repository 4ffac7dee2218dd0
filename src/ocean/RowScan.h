// The scan of the interior in the chronon's order: i ascending in the outer loop, j ascending in
// the inner one, visiting only the cells where a layer holds a creature. Creatures lie at random,
// so a test per cell would be mispredicted about as often as not; instead each row's occupied
// cells are gathered into a bit mask first. The scanned layer must not change while its row is
// visited, which holds for the old layers during a chronon.
#pragma once

#include "CellLayers.h"
#include "Parameters.h"

#include <bit>
#include <cstdint>

template <class TVisit>
void ForEachOccupied(const TCellGrid& cells, std::uint32_t layerBits, TVisit visit) {
  const int n = FieldSize;
  for (int i = 1; i <= n; ++i) {
    std::uint64_t occupied[2] = {0, 0};
    for (int j = 1; j <= n; ++j) {
      occupied[j >> 6] |= std::uint64_t{(CellWord(cells[i][j]) & layerBits) != 0} << (j & 63);
    }
    for (int word = 0; word < 2; ++word) {
      for (std::uint64_t rest = occupied[word]; rest != 0; rest &= rest - 1) {
        visit(i, word * 64 + std::countr_zero(rest));
      }
    }
  }
}
