// A bitmap with a drawing surface, in plain C++. Colours are values in the class library's layout
// (00BBGGRR, red in the lowest byte); the pixels themselves are stored as a 32-bit device-
// independent bitmap holds them, FFRRGGBB with blue in the lowest byte, which is also what the
// screen takes without converting. Rectangles follow the Windows pixel rules that the board's
// picture depends on. Putting a finished picture on the screen is the paint box's job.
#pragma once

#include <cstdint>
#include <vector>

using TColor = std::uint32_t;
using TPixel = std::uint32_t;

// Red and blue change places; the top byte of a pixel is always FF.
constexpr TPixel PixelOf(TColor color) {
  return 0xFF000000u | (color & 0x00FF00u) | (color & 0xFFu) << 16 | (color >> 16 & 0xFFu);
}
constexpr TColor ColorOf(TPixel pixel) { return PixelOf(pixel) & 0xFFFFFFu; }

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

enum class TPenStyle { psSolid, psClear };

struct TPen {
  TPenStyle Style = TPenStyle::psSolid;
  TColor Color = clBlack; // the pen is always one pixel wide
};

struct TBrush {
  TColor Color = clWhite;
};

class TBitmap;

class TCanvas {
public:
  explicit TCanvas(TBitmap& bitmap) : Bitmap(bitmap) {}
  TCanvas(const TCanvas&) = delete; // bound to its bitmap for life
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;

  // Covers x1 <= x < x2, y1 <= y < y2, clipped to the bitmap. A solid pen draws the outermost ring
  // in the pen colour and fills the rest with the brush; without a pen the brush fills an area one
  // pixel narrower and one pixel lower.
  void Rectangle(int x1, int y1, int x2, int y2);

private:
  void Fill(int x1, int y1, int x2, int y2, TPixel pixel);

  TBitmap& Bitmap;
};

class TBitmap {
public:
  TBitmap() : Canvas(*this) {}
  TBitmap(const TBitmap&) = delete; // its canvas refers to it
  TBitmap& operator=(const TBitmap&) = delete;

  TCanvas Canvas;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A new size starts all white.
  void SetWidth(int width);
  void SetHeight(int height);

  TColor Pixel(int x, int y) const { return ColorOf(FPixels[Index(x, y)]); }
  TPixel* ScanLine(int y) { return FPixels.data() + Index(0, y); }
  const TPixel* Pixels() const { return FPixels.data(); }

private:
  void Resize(int width, int height);
  std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(FWidth) + x; }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<TPixel> FPixels;
};
