#include "Graphics.h"

#include <algorithm>

namespace {

// One pixel beyond each edge is as good as any farther coordinate: the ring of a rectangle that
// starts or ends there lies outside the bitmap either way. Clamping first keeps every later
// coordinate computation far from overflow.
int ClampToMargin(int coordinate, int size) { return std::clamp(coordinate, -1, size + 1); }

// Shared by all bitmaps and by takes and versions alike, so that no two numbers are alike. Only
// the user interface thread draws.
std::uint64_t NextNumber() {
  static std::uint64_t last = 0;
  return ++last;
}

} // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  x1 = ClampToMargin(x1, Bitmap.Width());
  x2 = ClampToMargin(x2, Bitmap.Width());
  y1 = ClampToMargin(y1, Bitmap.Height());
  y2 = ClampToMargin(y2, Bitmap.Height());
  const TPixel brush = PixelOf(Brush.Color);
  if (Pen.Style == TPenStyle::psClear) {
    Fill(x1, y1, x2 - 1, y2 - 1, brush);
    return;
  }
  const TPixel pen = PixelOf(Pen.Color);
  if (x2 <= x1 || y2 <= y1) return;
  // Row by row, as the board draws thousands of small cells: the first and the last row in the
  // pen colour, every other one the brush between two pen pixels. The clipping is settled once.
  const int width = Bitmap.Width();
  const int left = std::max(x1, 0);
  const int right = std::min(x2, width);
  const int innerLeft = std::max(x1 + 1, 0);
  const int innerRight = std::min(x2 - 1, width);
  const bool leftPen = x1 >= 0 && x1 < width;
  const bool rightPen = x2 >= 1 && x2 <= width;
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, Bitmap.Height());
  Bitmap.NoteChange({left, top, right, bottom});
  for (int y = top; y < bottom; ++y) {
    TPixel* row = Bitmap.Row(y);
    if (y == y1 || y == y2 - 1) {
      if (right > left) std::fill_n(row + left, right - left, pen);
      continue;
    }
    if (leftPen) row[x1] = pen;
    if (innerRight > innerLeft) std::fill_n(row + innerLeft, innerRight - innerLeft, brush);
    if (rightPen) row[x2 - 1] = pen;
  }
}

void TCanvas::Fill(int x1, int y1, int x2, int y2, TPixel pixel) {
  x1 = std::max(x1, 0);
  x2 = std::min(x2, Bitmap.Width());
  y1 = std::max(y1, 0);
  y2 = std::min(y2, Bitmap.Height());
  Bitmap.NoteChange({x1, y1, x2, y2});
  for (int y = y1; y < y2; ++y) std::fill_n(Bitmap.Row(y) + x1, x2 - x1, pixel);
}

void TBitmap::SetWidth(int width) { Resize(width, FHeight); }

void TBitmap::SetHeight(int height) { Resize(FWidth, height); }

void TBitmap::Resize(int width, int height) {
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  FPixels.assign(std::size_t(FWidth) * std::size_t(FHeight), PixelOf(clWhite));
  FChanges = {0, 0, FWidth, FHeight};
  FVersionTaken = false;
}

std::uint64_t TBitmap::TakeChanges() const {
  FChanges = {};
  FLastTake = NextNumber();
  return FLastTake;
}

std::uint64_t TBitmap::Version() const {
  if (!FVersionTaken) {
    FVersion = NextNumber();
    FVersionTaken = true;
  }
  return FVersion;
}
