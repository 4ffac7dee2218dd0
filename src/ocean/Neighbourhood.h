// The four neighbours of a cell are always taken in the order left, above, below, right, and a
// random choice among k of them takes the (Random(k) + 1)-th in that order. Neighbours are read
// at plain indices, which at the edge of the interior land in the halo; a chosen neighbour is
// mapped back into the interior before anything is written to it. A set of neighbours is a 4-bit
// mask, bit d for the d-th neighbour in that order, so that choosing needs no loop.
#pragma once

#include "CellLayers.h"
#include "Parameters.h"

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
// The four neighbours, and in fifth place the cell itself.
constexpr int Itself = 4;
constexpr std::array<TCellIndex, 5> Steps{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {0, 0}}};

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

// Selects rather than branches: which cells lie on the edge is no pattern a predictor learns.
inline int IntoInterior(int index, int fieldSize) {
  index = index == 0 ? fieldSize : index;
  return index == fieldSize + 1 ? 1 : index;
}
} // namespace NeighbourTables

// The number of neighbours in a set.
inline std::uint32_t SetSize(unsigned set) { return NeighbourTables::Members[set].Count; }

// The interior cell of one of the neighbours of (i, j), or of (i, j) itself.
inline TCellIndex IntoInterior(int i, int j, std::uint32_t neighbour, int fieldSize) {
  using namespace NeighbourTables;
  const TCellIndex step = Steps[neighbour];
  return {IntoInterior(i + step.I, fieldSize), IntoInterior(j + step.J, fieldSize)};
}

// The interior cell of the (rank + 1)-th member of a set of the neighbours of (i, j); for the
// empty set and rank 0, (i, j) itself.
inline TCellIndex ChosenNeighbour(int i, int j, unsigned set, std::uint32_t rank, int fieldSize) {
  return IntoInterior(i, j, NeighbourTables::Members[set].Neighbour[rank], fieldSize);
}
