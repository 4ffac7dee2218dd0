// The picture of the board at the window's size: geometry of the cells, the lines, the margins.
#include "BoardPainting.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

constexpr int BoxWidth = 569;
constexpr int BoxHeight = 550;
constexpr int FieldSize = 72; // the window's ocean

class BoardPainting : public testing::Test {
protected:
  BoardPainting() {
    Bitmap.SetWidth(BoxWidth);
    Bitmap.SetHeight(BoxHeight);
    Board.CellSize = CellSizeForPanelHeight(BoxHeight, FieldSize);
  }

  TBoardGeometry Geometry() const { return BoardGeometry(Board, FieldSize, BoxWidth, BoxHeight); }

  void Paint(const TCell& cell, int i, int j) {
    SelectBoardPen(Bitmap.Canvas, Board, Geometry());
    PaintCell(Bitmap.Canvas, Board, cell, Geometry(), i, j);
  }

  // Every pixel of the rectangle [x1, x2] x [y1, y2] (inclusive) has this colour.
  ::testing::AssertionResult Uniform(int x1, int y1, int x2, int y2, TColor colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (Bitmap.Pixel(x, y) != colour)
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is " << std::hex << Bitmap.Pixel(x, y);
    return ::testing::AssertionSuccess();
  }

  // The frame ring and the inside of the cell whose frame spans [x1, x2] x [y1, y2].
  void ExpectCell(int x1, int y1, int x2, int y2, TColor line, TColor inside) {
    EXPECT_TRUE(Uniform(x1, y1, x2, y1, line));
    EXPECT_TRUE(Uniform(x1, y2, x2, y2, line));
    EXPECT_TRUE(Uniform(x1, y1, x1, y2, line));
    EXPECT_TRUE(Uniform(x2, y1, x2, y2, line));
    EXPECT_TRUE(Uniform(x1 + 1, y1 + 1, x2 - 1, y2 - 1, inside));
  }

  TBoardSettings Board;
  TBitmap Bitmap;
};

TEST_F(BoardPainting, WindowSizeGivesCellSizeSevenAndCentredBoard) {
  EXPECT_EQ(Board.CellSize, 7);
  EXPECT_EQ(Geometry().Offsets().X, 32);
  EXPECT_EQ(Geometry().Offsets().Y, 23);
}

TEST_F(BoardPainting, MarginsTruncateTowardZeroWhenTheBoardIsLargerThanTheBox) {
  Board.CellSize = 9; // 648 pixels of board in a box of 569 x 550
  const TBoardOffsets offsets = Geometry().Offsets();
  EXPECT_EQ(offsets.X, -39); // -79 div 2
  EXPECT_EQ(offsets.Y, -49);
}

TEST_F(BoardPainting, CornerCellsCoverTheirPixelsWithInsideAndFrame) {
  Board.GridLines = true;
  Board.DrawFrame = true;
  Paint(TCell{3, 3, 0, 0}, 1, 1);
  ExpectCell(32, 23, 39, 30, GridLineColor, FishColor);
  Paint(TCell{0, 0, 5, 5}, 72, 72);
  ExpectCell(529, 520, 536, 527, GridLineColor, SharkColor);
  EXPECT_TRUE(Uniform(0, 0, 31, BoxHeight - 1, clWhite)) << "left margin";
  EXPECT_TRUE(Uniform(537, 0, BoxWidth - 1, BoxHeight - 1, clWhite)) << "right margin";
  EXPECT_TRUE(Uniform(0, 528, BoxWidth - 1, BoxHeight - 1, clWhite)) << "bottom margin";
}

TEST_F(BoardPainting, ColourComesFromTheNewLayerAndAFishWinsOverAShark) {
  Board.DrawFrame = true;
  Board.GridLines = true;
  const struct {
    TCell Cell;
    TColor Inside;
  } cases[] = {
      {{0, 1, 0, 0}, FishColor},  {{0, 0, 0, 1}, SharkColor}, {{0, 2, 0, 9}, FishColor},
      {{4, 0, 4, 0}, WaterColor}, {{0, 0, 0, 0}, WaterColor},
  };
  for (const auto& c : cases) {
    Paint(c.Cell, 10, 20);
    const int x = 32 + 9 * 7, y = 23 + 19 * 7;
    EXPECT_TRUE(Uniform(x + 1, y + 1, x + 6, y + 6, c.Inside))
        << int(c.Cell.FishNew) << "/" << int(c.Cell.SharkNew);
  }
}

TEST_F(BoardPainting, GridLinesSwitchOnlyTheLineColour) {
  Board.DrawFrame = true;
  for (const bool lines : {true, false}) {
    Board.GridLines = lines;
    for (int i = 1; i <= 3; ++i) Paint(TCell{0, 1, 0, 0}, i, 1);
    const TColor line = lines ? GridLineColor : WaterColor;
    for (int i = 0; i < 3; ++i) ExpectCell(32 + 7 * i, 23, 39 + 7 * i, 30, line, FishColor);
  }
}

TEST_F(BoardPainting, AnUpdateThatDoesNotPaintDrawsNothingButPicksTheBrush) {
  Board.DrawFrame = false;
  Paint(TCell{0, 0, 0, 1}, 1, 1);
  EXPECT_TRUE(Uniform(0, 0, BoxWidth - 1, BoxHeight - 1, clWhite));
  EXPECT_EQ(Bitmap.Canvas.Brush.Color, SharkColor);
}

TEST_F(BoardPainting, ClearBoardWhitensEveryPixelAndDropsThePen) {
  Board.DrawFrame = true;
  Board.GridLines = true;
  for (int i = 1; i <= 72; ++i) Paint(TCell{0, 1, 0, 0}, i, i);
  ClearBoard(&Bitmap, BoxWidth, BoxHeight);
  EXPECT_TRUE(Uniform(0, 0, BoxWidth - 1, BoxHeight - 1, clWhite));
  EXPECT_EQ(Bitmap.Canvas.Pen.Style, TPenStyle::psClear);
  ClearBoard(nullptr, BoxWidth, BoxHeight); // no bitmap yet: nothing to do, nothing to fail
}

struct TWholeBoardCase {
  const char* Name;
  int FieldSize;
  std::int32_t CellSize;
  int BoxWidth;
  int BoxHeight;
  bool GridLines;
  bool DrawFrame;
  TPenStyle Pen; // chosen here, so that both pens meet every cell size
};

void PrintTo(const TWholeBoardCase& board, std::ostream* out) { *out << board.Name; }

class WholeBoard : public testing::Test, public testing::WithParamInterface<TWholeBoardCase> {
protected:
  // Water, fish, shark, and both in one cell, spread so that neighbours differ; the halo and the
  // store beyond it hold sharks, which must never show.
  static TOcean MixedOcean(int fieldSize) {
    TOceanState ocean;
    ocean.Settings.FieldSize = fieldSize;
    ocean.ResetOcean();
    for (int i = 0; i < ocean.Cells.Stride(); ++i)
      for (int j = 0; j < ocean.Cells.Stride(); ++j) {
        const int kind = (i * 7 + j * 13) % 4;
        ocean.Cells[i][j] = {0, std::uint8_t(kind & 1), 0, std::uint8_t(kind >> 1)};
        if (i == 0 || j == 0 || i > fieldSize || j > fieldSize) ocean.Cells[i][j] = {0, 0, 0, 9};
      }
    return TOcean(std::move(ocean));
  }

  // A bitmap of the case's box, of a colour the board never uses, with the case's pen.
  std::unique_ptr<TBitmap> Canvas(const TBoardSettings& board,
                                  const TBoardGeometry& geometry) const {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetWidth(GetParam().BoxWidth);
    bitmap->SetHeight(GetParam().BoxHeight);
    bitmap->Canvas.Pen.Style = TPenStyle::psClear;
    bitmap->Canvas.Brush.Color = 0x123456;
    bitmap->Canvas.Rectangle(-1, -1, GetParam().BoxWidth + 1, GetParam().BoxHeight + 1);
    SelectBoardPen(bitmap->Canvas, board, geometry);
    bitmap->Canvas.Pen.Style = GetParam().Pen;
    bitmap->TakeChanges();
    return bitmap;
  }
};

// The whole board at once against every cell painted on its own, pixel by pixel, margins and
// clipping included, the brush it leaves behind, and the area it notes as changed: the board's
// square and no more, which is all that the screen needs to be given again.
TEST_P(WholeBoard, PaintsWhatPaintingEveryCellPaints) {
  const TWholeBoardCase& board = GetParam();
  TBoardSettings settings;
  settings.CellSize = board.CellSize;
  settings.GridLines = board.GridLines;
  settings.DrawFrame = board.DrawFrame;
  const TOcean ocean = MixedOcean(board.FieldSize);
  const TBoardGeometry geometry =
      BoardGeometry(settings, board.FieldSize, board.BoxWidth, board.BoxHeight);
  const auto cellByCell = Canvas(settings, geometry);
  for (int i = 1; i <= board.FieldSize; ++i)
    for (int j = 1; j <= board.FieldSize; ++j)
      PaintCell(cellByCell->Canvas, settings, ocean.Cells()[i][j], geometry, i, j);
  const auto whole = Canvas(settings, geometry);

  PaintBoard(*whole, settings, ocean, geometry);

  int differing = 0;
  for (int y = 0; y < board.BoxHeight; ++y)
    for (int x = 0; x < board.BoxWidth; ++x) {
      if (whole->Pixel(x, y) == cellByCell->Pixel(x, y)) continue;
      if (++differing <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << whole->Pixel(x, y)
                      << ", cell by cell " << cellByCell->Pixel(x, y);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(whole->Canvas.Brush.Color, cellByCell->Canvas.Brush.Color);
  EXPECT_EQ(whole->Changes(), cellByCell->Changes());
}

constexpr TPenStyle Solid = TPenStyle::psSolid;
constexpr TPenStyle Clear = TPenStyle::psClear;

INSTANTIATE_TEST_SUITE_P(
    Boards, WholeBoard,
    testing::Values(TWholeBoardCase{"WindowSize", 72, 7, 569, 550, false, true, Solid},
                    TWholeBoardCase{"WindowSizeWithLines", 72, 7, 569, 550, true, true, Solid},
                    TWholeBoardCase{"NotDrawn", 72, 7, 569, 550, true, false, Solid},
                    TWholeBoardCase{"LargerThanTheBox", 72, 9, 569, 550, true, true, Solid},
                    TWholeBoardCase{"ClippedOnOneSide", 72, 3, 150, 300, true, true, Solid},
                    TWholeBoardCase{"SmallestWithInsides", 72, 2, 160, 170, true, true, Solid},
                    TWholeBoardCase{"OnePixelCells", 72, 1, 100, 90, true, true, Solid},
                    TWholeBoardCase{"NoSize", 72, 0, 40, 40, true, true, Solid},
                    TWholeBoardCase{"WithoutPen", 72, 7, 569, 550, true, true, Clear},
                    TWholeBoardCase{"WithoutPenClipped", 72, 3, 150, 300, true, true, Clear},
                    TWholeBoardCase{"OneCell", 1, 520, 569, 550, true, true, Solid},
                    TWholeBoardCase{"FiveCells", 5, 104, 569, 550, true, true, Solid},
                    TWholeBoardCase{"HundredCells", 100, 5, 569, 550, false, true, Solid},
                    TWholeBoardCase{"TwoPixelCells", 257, 2, 569, 550, true, true, Clear},
                    TWholeBoardCase{"TwoPixelCellsClipped", 256, 2, 500, 300, true, true, Clear},
                    TWholeBoardCase{"LargestOcean", 520, 1, 569, 550, true, true, Clear},
                    TWholeBoardCase{"OnePixelCellsWithoutPen", 72, 1, 60, 90, true, true, Clear}),
    [](const testing::TestParamInfo<TWholeBoardCase>& info) { return info.param.Name; });

} // namespace
