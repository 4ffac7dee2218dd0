#include "BoardPainting.h"

#include <algorithm>
#include <cstring>

void ClearBoard(TBitmap* bitmap, int boxWidth, int boxHeight) {
  if (!bitmap) return;
  TCanvas& canvas = bitmap->Canvas;
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Brush.Color = clWhite;
  // Without a pen a rectangle fills one pixel short on the right and bottom, hence the margin.
  canvas.Rectangle(-1, -1, boxWidth + 1, boxHeight + 1);
}

void SelectBoardPen(TCanvas& canvas, const TBoardSettings& board, const TBoardGeometry& geometry) {
  canvas.Pen.Style = geometry.Lines() ? TPenStyle::psSolid : TPenStyle::psClear;
  canvas.Pen.Color = board.GridLines ? GridLineColor : WaterColor;
}

static TColor CellColor(const TCell& cell) {
  if (cell.FishNew != 0) return FishColor;
  if (cell.SharkNew != 0) return SharkColor;
  return WaterColor;
}

// The rectangle one pixel larger than the cell: its ring is the frame with a pen, and without one
// the rectangle fills the cell alone.
void PaintCell(TCanvas& canvas, const TBoardSettings& board, const TCell& cell,
               const TBoardGeometry& geometry, int i, int j) {
  canvas.Brush.Color = CellColor(cell);
  if (!board.DrawFrame) return;
  const int cellSize = geometry.CellSize();
  const TRect area = geometry.CellArea({i, j});
  canvas.Rectangle(area.Left, area.Top, area.Left + cellSize + 1, area.Top + cellSize + 1);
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

// Each kind of cell as a run of pixels that starts with the frame column, if any, and goes on in
// the cell's colour beyond the cell's width: copied at a fixed length, it paints a cell without a
// loop of its own, and the next cell's run overwrites what lies beyond. That takes cells of at
// least half the run's length and at most all of it.
class TCellRuns {
public:
  static constexpr int Length = 8;
  static bool Fit(int cellSize) { return 2 * cellSize >= Length && cellSize <= Length; }

  TCellRuns(TPixel pen, int frame) {
    const TPixel colours[4] = {PixelOf(WaterColor), PixelOf(SharkColor), PixelOf(FishColor),
                               PixelOf(FishColor)};
    for (int kind = 0; kind < 4; ++kind) {
      std::fill_n(Runs[kind], Length, colours[kind]);
      std::fill_n(Runs[kind], frame, pen);
    }
  }
  void Paint(TPixel* pixel, const TCell& cell) const {
    std::memcpy(pixel, Runs[unsigned{cell.FishNew != 0} << 1 | unsigned{cell.SharkNew != 0}],
                sizeof(TPixel) * Length);
  }

private:
  TPixel Runs[4][Length];
};

// How one band of cells is laid into pixels: frame is 1 where each cell begins with a column
// and a row of the pen, 0 without lines.
struct TBandLayout {
  int CellSize;
  int Frame;
  TPixel Pen;
};

// One pixel row through the insides of the cells of band j: the pen on every frame column, each
// cell's colour between them. A board that fits the bitmap's width needs no clipping. The band's
// cells are walked by a pointer of their own: the pixels written may alias the store's
// bookkeeping as far as the compiler knows, which would reload it for every cell.
void ComposeBand(TPixel* row, int width, const TBandLayout& layout, const TOcean& ocean, int j,
                 TBoardOffsets offsets) {
  const int n = ocean.FieldSize();
  const int cellSize = layout.CellSize;
  const int frame = layout.Frame;
  const TCellPixels cellPixel;
  if (offsets.X >= 0 && offsets.X + n * cellSize + frame <= width) {
    TPixel* pixel = row + offsets.X;
    const TCell* cell = ocean.Cells()[1] + j;
    const std::ptrdiff_t stride = ocean.Cells().Stride();
    int i = 1;
    if (TCellRuns::Fit(cellSize)) {
      const TCellRuns runs(layout.Pen, frame);
      for (; i < n; ++i, pixel += cellSize, cell += stride) runs.Paint(pixel, *cell);
    }
    for (; i <= n; ++i, cell += stride) {
      pixel = std::fill_n(pixel, frame, layout.Pen);
      pixel = std::fill_n(pixel, cellSize - frame, cellPixel(*cell));
    }
    std::fill_n(pixel, frame, layout.Pen);
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const int left = offsets.X + (i - 1) * cellSize;
    FillSpan(row, left, left + frame, width, layout.Pen);
    FillSpan(row, left + frame, left + cellSize, width, cellPixel(ocean.Cells()[i][j]));
  }
  const int lastFrame = offsets.X + n * cellSize;
  FillSpan(row, lastFrame, lastFrame + frame, width, layout.Pen);
}
// With a solid pen every cell's ring takes the pen colour and neighbouring rings overlap, so each
// pixel row of the board is a frame line or runs through the insides of one band of cells; without
// a pen each cell fills its own square. Either way all rows through a band are alike, and each band
// is composed once and copied. The frame lines are drawn only when asked: where they already
// stand, the bands alone change.
void PaintBands(TBitmap& bitmap, const TOcean& ocean, const TBandLayout& layout,
                TBoardOffsets offsets, bool frameLines) {
  const int n = ocean.FieldSize();
  const int cellSize = layout.CellSize;
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const int left = std::max(offsets.X, 0);
  const int right = std::min(offsets.X + n * cellSize + layout.Frame, width);
  const auto frameRow = [&](int y) {
    if (frameLines && layout.Frame && y >= 0 && y < height)
      FillSpan(bitmap.ScanLine(y, left, right), left, right, width, layout.Pen);
  };
  for (int band = 0; band < n; ++band) {
    const int top = offsets.Y + band * cellSize;
    frameRow(top);
    const int first = std::max(top + layout.Frame, 0);
    const int last = std::min(top + cellSize, height); // exclusive
    if (first >= last || left >= right) continue;
    TPixel* const composed = bitmap.ScanLine(first, left, right);
    ComposeBand(composed, width, layout, ocean, band + 1, offsets);
    for (int y = first + 1; y < last; ++y)
      std::memcpy(bitmap.ScanLine(y, left, right) + left, composed + left,
                  sizeof(TPixel) * std::size_t(right - left));
  }
  frameRow(offsets.Y + n * cellSize);
}

TBandLayout BandLayout(const TCanvas& canvas, std::int32_t cellSize) {
  return {cellSize, canvas.Pen.Style == TPenStyle::psSolid ? 1 : 0, PixelOf(canvas.Pen.Color)};
}

// Cells of a solid pen smaller than two pixels have no inside: those are painted cell by cell.
bool PaintedByBands(const TBandLayout& layout) { return layout.CellSize >= 1 + layout.Frame; }
} // namespace

void PaintBoard(TBitmap& bitmap, const TBoardSettings& board, const TOcean& ocean,
                const TBoardGeometry& geometry) {
  TCanvas& canvas = bitmap.Canvas;
  const int n = ocean.FieldSize();
  if (!board.DrawFrame || n < 1) {
    if (n >= 1) canvas.Brush.Color = CellColor(ocean.Cells()[n][n]);
    return;
  }
  const TBandLayout layout = BandLayout(canvas, geometry.CellSize());
  if (!PaintedByBands(layout)) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) PaintCell(canvas, board, ocean.Cells()[i][j], geometry, i, j);
    return;
  }
  PaintBands(bitmap, ocean, layout, geometry.Offsets(), true);
  canvas.Brush.Color = CellColor(ocean.Cells()[n][n]);
}

void RepaintBoard(TBitmap& bitmap, const TBoardSettings& board, const TOcean& ocean,
                  const TBoardGeometry& geometry, TPaintedBoard& painted) {
  TCanvas& canvas = bitmap.Canvas;
  const int n = ocean.FieldSize();
  if (!board.DrawFrame || n < 1) { // draws nothing, so what the bitmap shows stays known
    PaintBoard(bitmap, board, ocean, geometry);
    return;
  }
  const TBandLayout layout = BandLayout(canvas, geometry.CellSize());
  const TPaintedBoard now{bitmap.Version(), n,         layout.CellSize, geometry.Offsets(),
                          layout.Frame,     layout.Pen};
  const bool byBands = PaintedByBands(layout);
  if (byBands && painted == now) {
    PaintBands(bitmap, ocean, layout, now.Offsets, false);
    canvas.Brush.Color = CellColor(ocean.Cells()[n][n]);
  } else {
    PaintBoard(bitmap, board, ocean, geometry);
  }
  painted = {};
  if (!byBands) return;
  painted = now;
  painted.Version = bitmap.Version();
}
