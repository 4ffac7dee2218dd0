// The four neighbours of a cell are always taken in the order left, above, below, right, and a
// random choice among k of them takes the (Random(k) + 1)-th in that order. Neighbours are read
// at plain indices, which at the edge of the interior land in the halo; a chosen neighbour is
// mapped back into the interior before anything is written to it. A set of neighbours is a 4-bit
// mask, bit d for the d-th neighbour in that order, so that choosing needs no loop.
#pragma once

#include "CellLayers.h"
#include "Parameters.h"
#include "Random.h"

#include <array>
#include <cstdint>

struct TCellIndex {
  int I;
  int J;
};

// The neighbours of (i, j) whose cell words pass test.
template <class TTest> unsigned NeighboursWhere(const TCellGrid& cells, int i, int j, TTest test) {
  return unsigned{test(CellWord(cells[i - 1][j]))} |
         unsigned{test(CellWord(cells[i][j - 1]))} << 1 |
         unsigned{test(CellWord(cells[i][j + 1]))} << 2 |
         unsigned{test(CellWord(cells[i + 1][j]))} << 3;
}

namespace NeighbourTables {
constexpr std::array<TCellIndex, 4> Steps{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

// For each set of neighbours, its size and its members in order; a table, as the target need not
// have a population count instruction.
struct TMembers {
  std::int32_t Count;
  std::array<std::uint8_t, 4> Neighbour;
};
constexpr auto Members = [] {
  std::array<TMembers, 16> members{};
  for (unsigned set = 0; set < 16; ++set) {
    for (std::uint8_t d = 0; d < 4; ++d) {
      if (set >> d & 1u) members[set].Neighbour[members[set].Count++] = d;
    }
  }
  return members;
}();

inline int IntoInterior(int index) {
  if (index == 0) return FieldSize;
  if (index == FieldSize + 1) return 1;
  return index;
}
} // namespace NeighbourTables

// Draws Random(size of set) and returns the chosen neighbour's interior cell; set is not empty.
inline TCellIndex ChooseNeighbour(int i, int j, unsigned set) {
  using namespace NeighbourTables;
  const TMembers& members = Members[set];
  const int chosen = members.Neighbour[Random(members.Count)];
  return {IntoInterior(i + Steps[chosen].I), IntoInterior(j + Steps[chosen].J)};
}
