// The blocker bytes and the free neighbours a line's scan begins with, against the torus read the
// plain way: a neighbour is free when no creature stood there as the chronon began and no fish
// has entered it since; the bits above the four neighbours place the cell in its line and the
// line in the ocean.
#include "FishBlockers.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

class FishBlockers : public testing::Test, public testing::WithParamInterface<int> {
protected:
  // Creatures at random in the interior of the old layers, some entries of the new layers and the
  // halo filled as well, which must not count.
  void SetUp() override {
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    for (int i = 0; i < OceanStore; ++i) {
      for (int j = 0; j < OceanStore; ++j) {
        const bool interior = i >= 1 && i <= FieldSize() && j >= 1 && j <= FieldSize();
        const unsigned draw = random() % 4;
        Cells[i][j] = {std::uint8_t(interior && draw == 1), std::uint8_t(random() % 2),
                       std::uint8_t(interior && draw == 2), std::uint8_t(random() % 2)};
      }
    }
  }

  bool Taken(int i, int j) const { return Cells[i][j].FishOld != 0 || Cells[i][j].SharkOld != 0; }

  // The free neighbours of (i, j) in the order left, above, below, right, with the edge kinds.
  unsigned ExpectedFree(int i, int j) const {
    const int n = FieldSize();
    const auto wrap = [n](int index) { return index == 0 ? n : index == n + 1 ? 1 : index; };
    const unsigned free = unsigned{!Taken(wrap(i - 1), j)} | unsigned{!Taken(i, wrap(j - 1))} << 1 |
                          unsigned{!Taken(i, wrap(j + 1))} << 2 |
                          unsigned{!Taken(wrap(i + 1), j)} << 3;
    return free | EdgeKind(j, n) << CellKindShift | EdgeKind(i, n) << LineKindShift;
  }

  static int FieldSize() { return GetParam(); }

  TCellGrid Cells;
  std::vector<std::uint8_t> Room;
};

TEST_P(FishBlockers, EveryCellOfEveryLineStartsWithItsFreeNeighbours) {
  const auto blockers = std::make_unique<TFishBlockers>(Cells, Room);
  for (int i = 1; i <= FieldSize(); ++i) {
    blockers->FreeAround(i, FieldSize());
    for (int j = 1; j <= FieldSize(); ++j) {
      ASSERT_EQ(blockers->Row(i)[j + blockers->FreeOffset()], ExpectedFree(i, j))
          << "field " << FieldSize() << ", cell (" << i << "," << j << ")";
    }
  }
}

// A cell a fish has entered, noted in its blocker byte, is taken for the lines scanned after.
TEST_P(FishBlockers, AnEnteredCellIsTakenForTheLinesBesideIt) {
  const auto blockers = std::make_unique<TFishBlockers>(Cells, Room);
  const int n = FieldSize();
  for (int j = 1; j <= n; ++j) {
    Cells[1][j].FishOld = 1;
    blockers->Row(1)[j] = 1;
  }
  for (const int i : {2, n}) {
    blockers->FreeAround(i, n);
    for (int j = 1; j <= n; ++j)
      ASSERT_EQ(blockers->Row(i)[j + blockers->FreeOffset()], ExpectedFree(i, j)) << i << "," << j;
  }
}

INSTANTIATE_TEST_SUITE_P(FieldSizes, FishBlockers, testing::Values(72, 73, 5, 3, 2, 1));

} // namespace
