#include "WrappedMoves.h"

#include "Neighbourhood.h"

#include <bit>
#include <gtest/gtest.h>

namespace {

// The interior cell of one of the neighbours of (i, j), or of (i, j) itself, the plain way.
TCellIndex IntoInterior(int i, int j, std::uint32_t neighbour, int fieldSize) {
  constexpr std::array<TCellIndex, 5> steps{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {0, 0}}};
  const auto wrap = [fieldSize](int index) {
    return index == 0 ? fieldSize : index == fieldSize + 1 ? 1 : index;
  };
  return {wrap(i + steps[neighbour].I), wrap(j + steps[neighbour].J)};
}

class WrappedMoves : public testing::TestWithParam<int> {};

// From every interior cell, for every set of neighbours, the step to each member leads within the
// store straight to the interior cell that member stands for across any edge; the empty set steps
// into the cell itself.
TEST_P(WrappedMoves, EveryStepLandsOnTheInteriorNeighbour) {
  const int size = GetParam();
  TWrappedMoves moves;
  const int stride = StoreSide(size);
  moves.Prepare(size, stride);
  for (int i = 1; i <= size; ++i) {
    for (int j = 1; j <= size; ++j) {
      const unsigned kinds = EdgeKind(j, size) << CellKindShift | EdgeKind(i, size)
                                                                      << LineKindShift;
      for (unsigned set = 0; set < 16; ++set) {
        const TWrappedMove& move = moves[set | kinds];
        ASSERT_EQ(move.Count, static_cast<unsigned>(std::popcount(set)));
        const auto& members = NeighbourTables::Members[set];
        for (unsigned rank = 0; rank < std::max(move.Count, 1u); ++rank) {
          const TCellIndex expected = IntoInterior(i, j, members.Neighbour[rank], size);
          const std::ptrdiff_t step = WrappedStep(move, rank);
          const std::ptrdiff_t from = i * stride + j;
          ASSERT_EQ(from + step, expected.I * stride + expected.J)
              << "field " << size << ", cell (" << i << "," << j << "), set " << set << ", rank "
              << rank;
        }
      }
    }
  }
}

// One cell, where every neighbour is the cell itself, and sizes where neighbours across the two
// edges coincide, besides the usual field and the largest the store allows.
INSTANTIATE_TEST_SUITE_P(FieldSizes, WrappedMoves, testing::Values(1, 2, 3, 72, 73, 100, 257));

} // namespace
