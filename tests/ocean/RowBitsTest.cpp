#include "RowBits.h"

#include <gtest/gtest.h>
#include <random>
#include <span>
#include <vector>

namespace {

using TWords = std::vector<std::uint64_t>;

// Each of the two ways of building a row's bits, vector and portable, against a test of every cell
// on its own: on rows empty, full, and mixed at random, for each layer and for two layers at once,
// for counts of cells shorter than sixteen, ending within a word, on its edge, and with many words.
// Cells of the row beyond the count hold creatures, which must not show.
TEST(RowBits, EveryCellOfTheRowTestedOnItsOwn) {
  std::mt19937 random(2024);
  for (const int count : {1, 2, 15, 16, 17, 63, 64, 65, 73, 80, 128, 131, 259, 4097}) {
    const int stride = StoreSide(count);
    for (int row = 0; row < 40; ++row) {
      std::vector<TCell> cells(static_cast<std::size_t>(stride), TCell{1, 1, 1, 1});
      for (TCell& cell : std::span(cells).first(static_cast<std::size_t>(count))) {
        const std::uint32_t word = row == 0 ? 0 : row == 1 ? 0x01010101u : random();
        SetCellWord(cell, word & (random() % 3 == 0 ? 0u : 0xFFFFFFFFu));
      }
      for (const std::uint32_t layers :
           {FishOldBits, FishNewBits, SharkOldBits, SharkNewBits, FishOldBits | SharkOldBits}) {
        TWords expected(static_cast<std::size_t>(RowWords(count)));
        for (int j = 0; j < count; ++j) {
          if ((CellWord(cells[j]) & layers) != 0) expected[j / 64] |= std::uint64_t{1} << (j % 64);
        }
        TWords vector(expected.size(), ~std::uint64_t{0});
        TWords portable(expected.size(), ~std::uint64_t{0});
        OccupiedInRow(cells.data(), count, layers, vector.data());
        OccupiedInRowPortable(cells.data(), count, layers, portable.data());
        ASSERT_EQ(vector, expected) << count << " cells, row " << row;
        ASSERT_EQ(portable, expected) << count << " cells, row " << row;
      }
    }
  }
}

struct TBetweenCase {
  int First;
  int Last;
  int Word;
  std::uint64_t Expected;
};

class CellsBetween : public testing::TestWithParam<TBetweenCase> {};

TEST_P(CellsBetween, TakesBothEndsAndNothingElse) {
  const TBetweenCase& c = GetParam();
  EXPECT_EQ(CellsBetweenInWord(c.First, c.Last, c.Word), c.Expected)
      << c.First << ".." << c.Last << " in word " << c.Word;
}

INSTANTIATE_TEST_SUITE_P(
    Words, CellsBetween,
    testing::Values(TBetweenCase{1, 2, 0, 6}, TBetweenCase{1, 2, 1, 0},
                    TBetweenCase{3, 70, 0, ~std::uint64_t{7}}, TBetweenCase{3, 70, 1, 0x7F},
                    TBetweenCase{63, 64, 0, std::uint64_t{1} << 63}, TBetweenCase{63, 64, 1, 1},
                    TBetweenCase{3, 2, 0, 0}, TBetweenCase{1, 4096, 64, 1},
                    TBetweenCase{1, 4096, 30, ~std::uint64_t{0}}, TBetweenCase{70, 100, 0, 0}));

} // namespace
