// Moves as steps within the store that wrap round the torus themselves: from a cell on an edge,
// the step to a neighbour across that edge leads straight to the interior cell on the opposite
// edge instead of into the halo. So a creature on the edge is moved like any other, and nothing is
// written to the halo on the way.
//
// The table is indexed by one byte: a set of free neighbours in the low 4 bits (in the order of
// NeighbourTables), the kind of the cell within its line in the 2 bits above, the kind of its
// line in the top 2 bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where a cell lies in its line, or a line in the ocean: bit 0 on the first, bit 1 on the last; in
// a field of one cell both.
constexpr unsigned FirstOfLine = 1;
constexpr unsigned LastOfLine = 2;
constexpr unsigned EdgeKind(int index, int fieldSize) {
  return (index == 1 ? FirstOfLine : 0u) | (index == fieldSize ? LastOfLine : 0u);
}
constexpr int CellKindShift = 4;
constexpr int LineKindShift = 6;

struct alignas(32) TWrappedMove {
  std::array<std::int32_t, 4> Steps; // the step to the (rank + 1)-th member
  std::uint32_t Count; // the number of members; their empty set steps 0 into the cell itself
};

inline std::ptrdiff_t WrappedStep(const TWrappedMove& move, std::uint32_t rank) {
  return move.Steps[rank];
}

// The moves of one field size, for every byte; each ocean keeps the table of its own size.
class TWrappedMoves {
public:
  // Makes the table the one for the given field size in a store of the given stride, building it
  // only when either has changed.
  void Prepare(int fieldSize, int stride) {
    if (FieldSize != fieldSize || Stride != stride) Build(fieldSize, stride);
  }
  const TWrappedMove& operator[](unsigned index) const { return Moves[index]; }
  const TWrappedMove* Table() const { return Moves.data(); }

private:
  void Build(int fieldSize, int stride);

  std::array<TWrappedMove, 256> Moves{};
  int FieldSize = 0;
  int Stride = 0;
};
