// The interior cells where a layer holds a creature, in the chronon's scan order: i ascending in
// the outer loop, j ascending in the inner one. Creatures lie at random, so a test per cell would
// be mispredicted about as often as not; instead every cell is written to the list and the list
// grows only past the occupied ones, without a branch. The layer must not change while the list
// is used, which holds for the old layers during a chronon.
#pragma once

#include "CellLayers.h"
#include "Parameters.h"

#include <array>
#include <cstdint>

class TOccupiedCells {
public:
  TOccupiedCells(const TCellGrid& cells, std::uint32_t layerBits) {
    const int n = FieldSize;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        Found[Count] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)};
        Count += (CellWord(cells[i][j]) & layerBits) != 0;
      }
    }
  }

  template <class TVisit> void ForEach(TVisit visit) const {
    for (int k = 0; k < Count; ++k) visit(Found[k].I, Found[k].J);
  }

private:
  struct TFound {
    std::uint8_t I;
    std::uint8_t J;
  };
  // One more than the largest interior, for the write past the last occupied cell.
  std::array<TFound, (OceanStore - 2) * (OceanStore - 2) + 1> Found;
  int Count = 0;
};
