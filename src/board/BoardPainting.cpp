#include "BoardPainting.h"

#include <algorithm>
#include <cstring>

TBoardOffsets BoardOffsets(const TBoardSettings& board, int fieldSize, int boxWidth,
                           int boxHeight) {
  const int boardSide = fieldSize * board.CellSize;
  return {(boxWidth - boardSide) / 2, (boxHeight - boardSide) / 2};
}

// The divisor is the ocean's fixed side, not FieldSize: the panel is laid out for 72 cells.
std::int32_t CellSizeForPanelHeight(int panelHeight) { return (panelHeight - 30) / 72; }

void ClearBoard(TBitmap* bitmap, int boxWidth, int boxHeight) {
  if (!bitmap) return;
  TCanvas& canvas = bitmap->Canvas;
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Brush.Color = clWhite;
  // Without a pen a rectangle fills one pixel short on the right and bottom, hence the margin.
  canvas.Rectangle(-1, -1, boxWidth + 1, boxHeight + 1);
}

void SelectBoardPen(TCanvas& canvas, const TBoardSettings& board) {
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Color = board.GridLines ? GridLineColor : WaterColor;
}

static TColor CellColor(const TCell& cell) {
  if (cell.FishNew != 0) return FishColor;
  if (cell.SharkNew != 0) return SharkColor;
  return WaterColor;
}

void PaintCell(TCanvas& canvas, const TBoardSettings& board, const TCell& cell,
               TBoardOffsets offsets, int i, int j) {
  canvas.Brush.Color = CellColor(cell);
  if (!board.DrawFrame) return;
  const int cellSize = board.CellSize;
  const int x = offsets.X + (i - 1) * cellSize;
  const int y = offsets.Y + (j - 1) * cellSize;
  canvas.Rectangle(x, y, x + cellSize + 1, y + cellSize + 1);
}

namespace {
// The pixels [left, right) of a row, clipped to the bitmap's width.
void FillSpan(TPixel* row, int left, int right, int width, TPixel pixel) {
  left = std::max(left, 0);
  right = std::min(right, width);
  if (left < right) std::fill(row + left, row + right, pixel);
}

// The pixel of each kind of cell, looked up by whether it holds a fish and whether a shark: the
// board mixes them at random, which a choice by branches would keep mispredicting.
class TCellPixels {
public:
  TCellPixels()
      : Pixels{PixelOf(WaterColor), PixelOf(SharkColor), PixelOf(FishColor), PixelOf(FishColor)} {}
  TPixel operator()(const TCell& cell) const {
    return Pixels[unsigned{cell.FishNew != 0} << 1 | unsigned{cell.SharkNew != 0}];
  }

private:
  TPixel Pixels[4];
};

// Each kind of cell as a run of pixels that starts with the frame column and goes on in the
// cell's colour beyond the cell's width: copied at a fixed length, it paints a cell without a loop
// of its own, and the next cell's run overwrites what lies beyond. That takes cells of at least
// half the run's length and at most all of it.
class TCellRuns {
public:
  static constexpr int Length = 8;
  static bool Fit(int cellSize) { return 2 * cellSize >= Length && cellSize <= Length; }

  explicit TCellRuns(TPixel pen) {
    const TPixel colours[4] = {PixelOf(WaterColor), PixelOf(SharkColor), PixelOf(FishColor),
                               PixelOf(FishColor)};
    for (int kind = 0; kind < 4; ++kind) {
      Runs[kind][0] = pen;
      std::fill_n(Runs[kind] + 1, Length - 1, colours[kind]);
    }
  }
  void Paint(TPixel* pixel, const TCell& cell) const {
    std::memcpy(pixel, Runs[unsigned{cell.FishNew != 0} << 1 | unsigned{cell.SharkNew != 0}],
                sizeof(TPixel) * Length);
  }

private:
  TPixel Runs[4][Length];
};

// One pixel row through the insides of the cells of band j: the pen on every frame column, each
// cell's colour between them. A board that fits the bitmap's width needs no clipping. The band's
// cells are walked by a pointer of their own: the pixels written may alias the store's
// bookkeeping as far as the compiler knows, which would reload it for every cell.
void ComposeBand(TPixel* row, int width, int cellSize, const TOcean& ocean, int j,
                 TBoardOffsets offsets, TPixel pen) {
  const int n = ocean.FieldSize();
  const TCellPixels cellPixel;
  if (offsets.X >= 0 && offsets.X + n * cellSize < width) {
    TPixel* pixel = row + offsets.X;
    const TCell* cell = ocean.Cells[1] + j;
    const std::ptrdiff_t stride = ocean.Cells.Stride();
    int i = 1;
    if (TCellRuns::Fit(cellSize)) {
      const TCellRuns runs(pen);
      for (; i < n; ++i, pixel += cellSize, cell += stride) runs.Paint(pixel, *cell);
    }
    for (; i <= n; ++i, cell += stride) {
      *pixel++ = pen;
      pixel = std::fill_n(pixel, cellSize - 1, cellPixel(*cell));
    }
    *pixel = pen;
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const int frame = offsets.X + (i - 1) * cellSize;
    FillSpan(row, frame, frame + 1, width, pen);
    FillSpan(row, frame + 1, frame + cellSize, width, cellPixel(ocean.Cells[i][j]));
  }
  const int lastFrame = offsets.X + n * cellSize;
  FillSpan(row, lastFrame, lastFrame + 1, width, pen);
}

// With a solid pen every cell's ring takes the pen colour and neighbouring rings overlap, so each
// pixel row of the board is a frame line or runs through the insides of one band of cells; all
// rows through a band are alike, and each band is composed once and copied. The frame lines are
// drawn only when asked: where they already stand, the bands alone change.
void PaintBands(TBitmap& bitmap, const TOcean& ocean, int cellSize, TBoardOffsets offsets,
                TPixel pen, bool frameLines) {
  const int n = ocean.FieldSize();
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const int left = std::max(offsets.X, 0);
  const int right = std::min(offsets.X + n * cellSize + 1, width);
  for (int band = 0; band <= n; ++band) {
    const int frame = offsets.Y + band * cellSize;
    if (frameLines && frame >= 0 && frame < height)
      FillSpan(bitmap.ScanLine(frame, left, right), left, right, width, pen);
    if (band == n) break;
    const int first = std::max(frame + 1, 0);
    const int last = std::min(frame + cellSize, height); // exclusive
    if (first >= last || left >= right) continue;
    TPixel* const composed = bitmap.ScanLine(first, left, right);
    ComposeBand(composed, width, cellSize, ocean, band + 1, offsets, pen);
    for (int y = first + 1; y < last; ++y)
      std::memcpy(bitmap.ScanLine(y, left, right) + left, composed + left,
                  sizeof(TPixel) * std::size_t(right - left));
  }
}

// Cells smaller than two pixels have no inside, and an outline-free pen would leave the rings to
// the brush: those are painted cell by cell.
bool PaintedByBands(const TCanvas& canvas, std::int32_t cellSize) {
  return cellSize >= 2 && canvas.Pen.Style == TPenStyle::psSolid;
}
} // namespace

void PaintBoard(TBitmap& bitmap, const TBoardSettings& board, const TOcean& ocean,
                TBoardOffsets offsets) {
  TCanvas& canvas = bitmap.Canvas;
  const int n = ocean.FieldSize();
  if (!board.DrawFrame || n < 1) {
    if (n >= 1) canvas.Brush.Color = CellColor(ocean.Cells[n][n]);
    return;
  }
  if (!PaintedByBands(canvas, board.CellSize)) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) PaintCell(canvas, board, ocean.Cells[i][j], offsets, i, j);
    return;
  }
  PaintBands(bitmap, ocean, board.CellSize, offsets, PixelOf(canvas.Pen.Color), true);
  canvas.Brush.Color = CellColor(ocean.Cells[n][n]);
}

void RepaintBoard(TBitmap& bitmap, const TBoardSettings& board, const TOcean& ocean,
                  TBoardOffsets offsets, TPaintedBoard& painted) {
  TCanvas& canvas = bitmap.Canvas;
  const int n = ocean.FieldSize();
  if (!board.DrawFrame || n < 1) { // draws nothing, so what the bitmap shows stays known
    PaintBoard(bitmap, board, ocean, offsets);
    return;
  }
  const TPaintedBoard now{bitmap.Version(), n, board.CellSize, offsets, PixelOf(canvas.Pen.Color)};
  const bool byBands = PaintedByBands(canvas, board.CellSize);
  if (byBands && painted == now) {
    PaintBands(bitmap, ocean, board.CellSize, offsets, now.Pen, false);
    canvas.Brush.Color = CellColor(ocean.Cells[n][n]);
  } else {
    PaintBoard(bitmap, board, ocean, offsets);
  }
  painted = {};
  if (!byBands) return;
  painted = now;
  painted.Version = bitmap.Version();
}
