// The picture of the board at the window's size: geometry of the cells, the lines, the margins.
#include "BoardPainting.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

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

// What happens to the bitmap between two board updates of a run, besides the run itself.
enum class TBetweenUpdates {
  Nothing,
  ForeignDrawing,  // somebody else draws a rectangle into it
  LinesSwitched,   // the pen changes colour, and the bitmap is not cleared
  Cleared,         // as the window clears it before a full repaint
  NewSize,         // the same size given again, which whitens it
  CellSizeChanged, // a resized panel: other cells, other margins
  AnotherBitmap,   // the record goes on with a fresh bitmap
};

struct TRepaintRun {
  const char* Name;
  std::int32_t CellSize;
  int BoxWidth;
  int BoxHeight;
  bool GridLines;
  std::int32_t StepWidth;
  TBetweenUpdates Between; // before the update of chronon 5
};

void PrintTo(const TRepaintRun& run, std::ostream* out) { *out << run.Name; }

// Two bitmaps through the same run: one repainted with its record, one painted whole at every
// update as the window always did, each met by the same event between two updates.
class RepaintedRun : public testing::Test, public testing::WithParamInterface<TRepaintRun> {
protected:
  static constexpr int Chronons = 12;
  static constexpr int EventChronon = 5;

  static std::unique_ptr<TBitmap> Blank(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    return bitmap;
  }

  void Meet(TBetweenUpdates event, std::unique_ptr<TBitmap>& bitmap) {
    switch (event) {
    case TBetweenUpdates::Nothing:
    case TBetweenUpdates::LinesSwitched:
    case TBetweenUpdates::CellSizeChanged:
      break;
    case TBetweenUpdates::ForeignDrawing:
      bitmap->Canvas.Pen.Color = 0x00FF00;
      bitmap->Canvas.Brush.Color = 0x123456;
      bitmap->Canvas.Rectangle(40, 30, 120, 90);
      break;
    case TBetweenUpdates::Cleared:
      ClearBoard(bitmap.get(), bitmap->Width(), bitmap->Height());
      break;
    case TBetweenUpdates::NewSize:
      bitmap->SetWidth(bitmap->Width());
      break;
    case TBetweenUpdates::AnotherBitmap:
      bitmap = Blank(bitmap->Width(), bitmap->Height());
      break;
    }
  }
};

// Pixel for pixel and in the brush left behind, the repainted bitmap shows what the whole painting
// shows after every update of the run, the stale pictures between painted chronons included; and
// whatever changed in it lies inside the changes it notes, which is all the screen is given again.
TEST_P(RepaintedRun, ShowsWhatPaintingTheWholeBoardShows) {
  const TRepaintRun& run = GetParam();
  auto ocean = std::make_unique<TOcean>();
  TModelSettings settings;
  settings.SharkStarve = 5;
  ocean->Start(4711, settings);
  TBoardSettings board;
  board.CellSize = run.CellSize;
  board.GridLines = run.GridLines;
  board.StepWidth = run.StepWidth;
  auto repainted = Blank(run.BoxWidth, run.BoxHeight);
  auto whole = Blank(run.BoxWidth, run.BoxHeight);
  TPaintedBoard painted;
  for (int chronon = 1; chronon <= Chronons; ++chronon) {
    ocean->BeginUpdate();
    if (chronon == EventChronon) {
      Meet(run.Between, repainted);
      Meet(run.Between, whole);
      if (run.Between == TBetweenUpdates::LinesSwitched) board.GridLines = !board.GridLines;
      if (run.Between == TBetweenUpdates::CellSizeChanged) board.CellSize -= 1;
    }
    board.DrawFrame = (chronon - 1) % board.StepWidth == 0;
    const TBoardGeometry geometry =
        BoardGeometry(board, FieldSize, repainted->Width(), repainted->Height());
    const std::vector<TPixel> before(
        repainted->Pixels(), repainted->Pixels() + std::size_t(run.BoxWidth) * run.BoxHeight);
    repainted->TakeChanges();
    SelectBoardPen(repainted->Canvas, board, geometry);
    SelectBoardPen(whole->Canvas, board, geometry);

    RepaintBoard(*repainted, board, *ocean, geometry, painted);
    PaintBoard(*whole, board, *ocean, geometry);

    const TRect& changes = repainted->Changes();
    int differing = 0;
    int unnoted = 0;
    for (int y = 0; y < run.BoxHeight; ++y)
      for (int x = 0; x < run.BoxWidth; ++x) {
        const std::size_t k = std::size_t(y) * std::size_t(run.BoxWidth) + std::size_t(x);
        if (repainted->Pixels()[k] != whole->Pixels()[k] && ++differing <= 3)
          ADD_FAILURE() << "chronon " << chronon << ": pixel (" << x << ", " << y << ") is "
                        << std::hex << repainted->Pixel(x, y) << ", whole " << whole->Pixel(x, y);
        const bool noted =
            x >= changes.Left && x < changes.Right && y >= changes.Top && y < changes.Bottom;
        if (repainted->Pixels()[k] != before[k] && !noted && ++unnoted <= 3)
          ADD_FAILURE() << "chronon " << chronon << ": pixel (" << x << ", " << y
                        << ") changed outside the changes noted";
      }
    EXPECT_EQ(differing, 0) << "chronon " << chronon;
    EXPECT_EQ(unnoted, 0) << "chronon " << chronon;
    EXPECT_EQ(repainted->Canvas.Brush.Color, whole->Canvas.Brush.Color) << "chronon " << chronon;
    ocean->Advance();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RepaintedRun,
    testing::Values(
        TRepaintRun{"WindowSize", 7, 569, 550, true, 1, TBetweenUpdates::Nothing},
        TRepaintRun{"WithoutLines", 7, 569, 550, false, 1, TBetweenUpdates::Nothing},
        TRepaintRun{"EveryThirdChronon", 7, 569, 550, true, 3, TBetweenUpdates::Nothing},
        TRepaintRun{"LargerThanTheBox", 9, 569, 550, true, 1, TBetweenUpdates::Nothing},
        TRepaintRun{"ClippedOnOneSide", 5, 150, 400, true, 1, TBetweenUpdates::Nothing},
        TRepaintRun{"SmallestWithLines", 4, 300, 300, true, 1, TBetweenUpdates::Nothing},
        TRepaintRun{"WithoutLinesBySize", 3, 230, 240, true, 1, TBetweenUpdates::Nothing},
        TRepaintRun{"OnePixelCells", 1, 100, 90, true, 1, TBetweenUpdates::Nothing},
        TRepaintRun{"LinesGoWithSmallerCells", 4, 300, 300, true, 1,
                    TBetweenUpdates::CellSizeChanged},
        TRepaintRun{"ForeignDrawing", 7, 569, 550, true, 1, TBetweenUpdates::ForeignDrawing},
        TRepaintRun{"LinesSwitched", 7, 569, 550, true, 1, TBetweenUpdates::LinesSwitched},
        TRepaintRun{"Cleared", 7, 569, 550, true, 1, TBetweenUpdates::Cleared},
        TRepaintRun{"ClearedBetweenPaintedChronons", 7, 569, 550, true, 2,
                    TBetweenUpdates::Cleared},
        TRepaintRun{"NewSize", 7, 569, 550, true, 1, TBetweenUpdates::NewSize},
        TRepaintRun{"CellSizeChanged", 7, 569, 550, true, 1, TBetweenUpdates::CellSizeChanged},
        TRepaintRun{"AnotherBitmap", 7, 569, 550, true, 1, TBetweenUpdates::AnotherBitmap}),
    [](const testing::TestParamInfo<TRepaintRun>& info) { return info.param.Name; });

} // namespace
