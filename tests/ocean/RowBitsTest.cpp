#include "RowBits.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Each of the two ways of building a row's bits, vector and portable, against a test of every cell
// on its own: on rows empty, full, and mixed at random, for each layer and for two layers at once.
TEST(RowBits, EveryCellOfTheRowTestedOnItsOwn) {
  std::mt19937 random(2024);
  for (int row = 0; row < 200; ++row) {
    TCell cells[OceanStore];
    for (TCell& cell : cells) {
      const std::uint32_t word = row == 0 ? 0 : row == 1 ? 0x01010101u : random();
      SetCellWord(cell, word & (random() % 3 == 0 ? 0u : 0xFFFFFFFFu));
    }
    for (const std::uint32_t layers :
         {FishOldBits, FishNewBits, SharkOldBits, SharkNewBits, FishOldBits | SharkOldBits}) {
      TRowBits expected{};
      for (int j = 0; j < OceanStore; ++j) {
        if ((CellWord(cells[j]) & layers) != 0) expected[j / 64] |= std::uint64_t{1} << (j % 64);
      }
      ASSERT_EQ(OccupiedInRow(cells, layers), expected) << "row " << row << ", layers " << layers;
      ASSERT_EQ(OccupiedInRowPortable(cells, layers), expected)
          << "row " << row << ", layers " << layers;
    }
  }
}

TEST(RowBits, CellsBetweenTakesBothEndsAndNothingElse) {
  EXPECT_EQ(CellsBetween(1, 2), (TRowBits{6, 0}));
  EXPECT_EQ(CellsBetween(3, 70), (TRowBits{~std::uint64_t{7}, 0x7F}));
  EXPECT_EQ(CellsBetween(63, 64), (TRowBits{std::uint64_t{1} << 63, 1}));
  EXPECT_EQ(CellsBetween(3, 2), (TRowBits{}));
}

TEST(RowBits, TakeFirstTakesTheSetBitsInAscendingOrder) {
  TRowBits bits{std::uint64_t{1} << 5 | std::uint64_t{1} << 63, 1 | std::uint64_t{1} << 10};
  for (const int expected : {5, 63, 64, 74}) EXPECT_EQ(TakeFirst(bits), expected);
  EXPECT_EQ(bits, (TRowBits{}));
}

} // namespace
