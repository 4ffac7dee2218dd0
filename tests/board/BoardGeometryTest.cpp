// Where each cell of the board lies in the paint box and which cell a point falls in, for the
// window's ocean and for oceans from one cell to the largest the board can show.
#include "BoardGeometry.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

constexpr int BoxWidth = 569;
constexpr int BoxHeight = 550;

TBoardGeometry WindowGeometry(int fieldSize) {
  return {fieldSize, CellSizeForPanelHeight(BoxHeight, fieldSize), BoxWidth, BoxHeight};
}

struct TSizeCase {
  int FieldSize;
  std::int32_t CellSize;
  bool Lines;
  TRect Board;
};

void PrintTo(const TSizeCase& size, std::ostream* out) { *out << "size " << size.FieldSize; }

class EverySize : public testing::TestWithParam<TSizeCase> {};

// The cells fill the panel's height less its margin as far as whole pixels allow, centred, with
// lines only where the cells are large enough.
TEST_P(EverySize, FitsTheBoardIntoThePaintBox) {
  const TSizeCase& size = GetParam();
  const TBoardGeometry geometry = WindowGeometry(size.FieldSize);
  EXPECT_EQ(geometry.CellSize(), size.CellSize);
  EXPECT_EQ(geometry.Lines(), size.Lines);
  EXPECT_EQ(geometry.BoardArea(), size.Board);
  const int n = size.FieldSize;
  EXPECT_EQ(geometry.CellArea({1, 1}).Left, size.Board.Left);
  EXPECT_EQ(geometry.CellArea({1, 1}).Top, size.Board.Top);
  EXPECT_EQ(geometry.CellArea({n, n}).Right, size.Board.Right);
  EXPECT_EQ(geometry.CellArea({n, n}).Bottom, size.Board.Bottom);
}

// Every pixel of the board belongs to the cell whose area holds it, and the first index runs along
// x: walking the board's diagonal and its edges meets each cell's own pixels.
TEST_P(EverySize, EveryPixelOfTheBoardFindsItsCell) {
  const TBoardGeometry geometry = WindowGeometry(GetParam().FieldSize);
  const int n = geometry.FieldSize();
  for (const TCellIndex cell : {TCellIndex{1, 1}, TCellIndex{n, 1}, TCellIndex{1, n},
                                TCellIndex{n, n}, TCellIndex{(n + 1) / 2, n / 3 + 1}}) {
    const TRect inside = geometry.CellInside(cell);
    ASSERT_FALSE(inside.IsEmpty());
    for (const int x : {inside.Left, inside.Right - 1})
      for (const int y : {inside.Top, inside.Bottom - 1})
        EXPECT_EQ(geometry.CellAt(x, y), std::optional(cell)) << x << ", " << y;
    const TRect area = geometry.CellArea(cell);
    EXPECT_EQ(geometry.CellAt(area.Left, area.Top), std::optional(cell)) << "its top-left frame";
  }
  const TRect board = geometry.BoardArea();
  EXPECT_EQ(geometry.CellAt(board.Right - 1, board.Bottom - 1), std::optional(TCellIndex{n, n}));
  EXPECT_EQ(geometry.CellAt(board.Left - 1, board.Top), std::nullopt);
  EXPECT_EQ(geometry.CellAt(board.Left, board.Top - 1), std::nullopt);
  EXPECT_EQ(geometry.CellAt(board.Right, board.Top), std::nullopt);
  EXPECT_EQ(geometry.CellAt(board.Left, board.Bottom), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EverySize,
    testing::Values(
        // The window's ocean: 7-pixel cells framed by lines, 505 pixels across from (32, 23).
        TSizeCase{72, 7, true, {32, 23, 537, 528}}, TSizeCase{1, 520, true, {24, 15, 545, 536}},
        TSizeCase{5, 104, true, {24, 15, 545, 536}}, TSizeCase{100, 5, true, {34, 25, 535, 526}},
        TSizeCase{130, 4, true, {24, 15, 545, 536}}, TSizeCase{131, 3, false, {88, 78, 481, 471}},
        TSizeCase{257, 2, false, {27, 18, 541, 532}}, TSizeCase{520, 1, false, {24, 15, 544, 535}}),
    [](const testing::TestParamInfo<TSizeCase>& info) {
      return "Size" + std::to_string(info.param.FieldSize);
    });

TEST(BoardGeometry, CellsOfTheWindowsOceanLieAtTheirPixels) {
  const TBoardGeometry geometry = WindowGeometry(72);
  EXPECT_EQ(geometry.CellArea({1, 1}), (TRect{32, 23, 40, 31}));
  EXPECT_EQ(geometry.CellInside({1, 1}), (TRect{33, 24, 39, 30}));
  EXPECT_EQ(geometry.CellArea({72, 72}), (TRect{529, 520, 537, 528}));
  EXPECT_EQ(geometry.CellArea({10, 20}).Left, 32 + 9 * 7);
  EXPECT_EQ(geometry.CellArea({10, 20}).Top, 23 + 19 * 7);
  // A shared frame line belongs to the cell right of it and below it.
  EXPECT_EQ(geometry.CellAt(39, 30), std::optional(TCellIndex{2, 2}));
  EXPECT_EQ(geometry.CellAt(38, 29), std::optional(TCellIndex{1, 1}));
}

TEST(BoardGeometry, CellsWithoutLinesAreTheirOwnInside) {
  const TBoardGeometry geometry = WindowGeometry(257);
  EXPECT_EQ(geometry.CellArea({1, 1}), (TRect{27, 18, 29, 20}));
  EXPECT_EQ(geometry.CellInside({1, 1}), geometry.CellArea({1, 1}));
  EXPECT_EQ(geometry.CellAt(29, 18), std::optional(TCellIndex{2, 1}));
}

TEST(BoardGeometry, TheLatticeIsTheCellsPeriodFromTheBoardsCorner) {
  EXPECT_EQ(WindowGeometry(72).Lattice(), (TLattice{7, 1, 32, 23}));
  EXPECT_TRUE(WindowGeometry(257).Lattice().Valid());
  EXPECT_TRUE(WindowGeometry(520).Lattice().Valid()) << "one-pixel cells expand too";
}

TEST(BoardGeometry, TheLargestOceanHasOnePixelCells) {
  const int largest = LargestFieldSizeForPanelHeight(BoxHeight);
  EXPECT_EQ(largest, 520);
  EXPECT_EQ(CellSizeForPanelHeight(BoxHeight, largest), 1);
  EXPECT_EQ(CellSizeForPanelHeight(BoxHeight, largest + 1), 0);
}

TEST(BoardGeometry, MarginsTruncateTowardZeroWhenTheBoardIsLargerThanTheBox) {
  const TBoardGeometry geometry(72, 9, BoxWidth, BoxHeight);
  EXPECT_EQ(geometry.Offsets().X, -39);
  EXPECT_EQ(geometry.Offsets().Y, -49);
  EXPECT_EQ(geometry.CellAt(0, 0), std::optional(TCellIndex{5, 6}));
}

} // namespace
