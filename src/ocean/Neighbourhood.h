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

// The neighbours of a cell of the store whose cell words pass test, read at their plain places.
template <class TTest> unsigned NeighboursWhere(const TCell* cell, TTest test) {
  return unsigned{test(CellWord(cell[-OceanStore]))} | unsigned{test(CellWord(cell[-1]))} << 1 |
         unsigned{test(CellWord(cell[1]))} << 2 | unsigned{test(CellWord(cell[OceanStore]))} << 3;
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

// The interior cell of one of the neighbours of (i, j), or of (i, j) itself.
inline TCellIndex IntoInterior(int i, int j, std::uint32_t neighbour, int fieldSize) {
  using namespace NeighbourTables;
  const TCellIndex step = Steps[neighbour];
  return {IntoInterior(i + step.I, fieldSize), IntoInterior(j + step.J, fieldSize)};
}

// For each set of neighbours, its size and its members as steps within the store, whose rows are
// equally long for every grid of 75 x 75 entries: the step of the (rank + 1)-th member in byte
// rank, the size in the upper word, so that one load serves both and the step follows from a draw
// by a shift. The empty set lists the step 0, into the cell itself.
constexpr std::array<std::int8_t, 5> StoreSteps{-OceanStore, -1, 1, OceanStore, 0};
constexpr auto StoreMoves = [] {
  std::array<std::uint64_t, 16> moves{};
  for (unsigned set = 0; set < 16; ++set) {
    const auto& members = NeighbourTables::Members[set];
    for (unsigned rank = 0; rank < 4; ++rank) {
      const auto step = StoreSteps[members.Neighbour[rank]];
      moves[set] |= std::uint64_t{static_cast<std::uint8_t>(step)} << (8 * rank);
    }
    moves[set] |= std::uint64_t{members.Count} << 32;
  }
  return moves;
}();

// The number of members of a set, and the step to its (rank + 1)-th member.
inline std::uint32_t MoveCount(std::uint64_t moves) {
  return static_cast<std::uint32_t>(moves >> 32);
}
inline std::ptrdiff_t MoveStep(std::uint64_t moves, std::uint32_t rank) {
  return static_cast<std::int8_t>(moves >> (8 * rank));
}

// The neighbour, in the order of NeighbourTables, that a step within the store leads to.
inline std::uint32_t StoreNeighbour(std::ptrdiff_t step) {
  return step == -OceanStore ? 0 : step == -1 ? 1 : step == 1 ? 2 : step == OceanStore ? 3 : 4;
}
