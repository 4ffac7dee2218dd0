#include "Graphics.h"

#include <algorithm>

namespace {

// One pixel beyond each edge is as good as any farther coordinate: the ring of a rectangle that
// starts or ends there lies outside the bitmap either way. Clamping first keeps every later
// coordinate computation far from overflow.
int ClampToMargin(int coordinate, int size) { return std::clamp(coordinate, -1, size + 1); }

} // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  x1 = ClampToMargin(x1, Bitmap.Width());
  x2 = ClampToMargin(x2, Bitmap.Width());
  y1 = ClampToMargin(y1, Bitmap.Height());
  y2 = ClampToMargin(y2, Bitmap.Height());
  if (Pen.Style == TPenStyle::psClear) {
    Fill(x1, y1, x2 - 1, y2 - 1, Brush.Color);
    return;
  }
  if (x2 <= x1 || y2 <= y1) return;
  Fill(x1, y1, x2, y1 + 1, Pen.Color);
  Fill(x1, y1 + 1, x1 + 1, y2 - 1, Pen.Color);
  Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Brush.Color);
  Fill(x2 - 1, y1 + 1, x2, y2 - 1, Pen.Color);
  Fill(x1, y2 - 1, x2, y2, Pen.Color);
}

void TCanvas::Fill(int x1, int y1, int x2, int y2, TColor color) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Bitmap.Width());
  y2 = std::min(y2, Bitmap.Height());
  if (x2 <= x1) return;
  for (int y = y1; y < y2; ++y) {
    TColor* row = Bitmap.ScanLine(y);
    std::fill(row + x1, row + x2, color);
  }
}

void TBitmap::SetWidth(int width) { Resize(width, FHeight); }

void TBitmap::SetHeight(int height) { Resize(FWidth, height); }

void TBitmap::Resize(int width, int height) {
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  FPixels.assign(std::size_t(FWidth) * std::size_t(FHeight), clWhite);
}
