// The four neighbours of a cell are always taken in the order left, above, below, right, and a
// random choice among k of them takes the (Random(k) + 1)-th in that order. Neighbours are read
// at plain indices, which at the edge of the interior land in the halo; a move to a chosen
// neighbour is a step within the store that wraps round the torus (WrappedMoves.h), so that
// nothing is written to the halo. A set of neighbours is a 4-bit
// mask, bit d for the d-th neighbour in that order, so that choosing needs no loop.
#pragma once

#include "CellLayers.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct TCellIndex {
  int I;
  int J;
};

// The neighbours of a cell of a store with rows of stride entries whose cell words pass test, read
// at their plain places.
template <class TTest>
unsigned NeighboursWhere(const TCell* cell, std::ptrdiff_t stride, TTest test) {
  return unsigned{test(CellWord(cell[-stride]))} | unsigned{test(CellWord(cell[-1]))} << 1 |
         unsigned{test(CellWord(cell[1]))} << 2 | unsigned{test(CellWord(cell[stride]))} << 3;
}

namespace NeighbourTables {
// The four neighbours, and in fifth place the cell itself.
constexpr int Itself = 4;

// For each set of neighbours, its size and its members in order; a table, as the target need not
// have a population count instruction. The empty set lists the cell itself as its first member.
struct TMembers {
  std::uint32_t Count;
  std::array<std::uint8_t, 4> Neighbour;
};
constexpr auto Members = [] {
  std::array<TMembers, 16> members{};
  members[0].Neighbour[0] = Itself;
  for (unsigned set = 1; set < 16; ++set) {
    for (std::uint8_t d = 0; d < 4; ++d) {
      if (set >> d & 1u) members[set].Neighbour[members[set].Count++] = d;
    }
  }
  return members;
}();
} // namespace NeighbourTables
