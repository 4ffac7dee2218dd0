// A bitmap with a drawing surface, in plain C++: pixels are colour values in the class library's
// layout (00BBGGRR, red in the lowest byte) and rectangles follow the Windows pixel rules that the
// board's picture depends on. Putting a finished picture on the screen is the paint box's job.
#pragma once

#include <cstdint>
#include <vector>

using TColor = std::uint32_t;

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
  void Fill(int x1, int y1, int x2, int y2, TColor color);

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

  TColor Pixel(int x, int y) const { return FPixels[Index(x, y)]; }
  TColor* ScanLine(int y) { return FPixels.data() + Index(0, y); }
  const TColor* Pixels() const { return FPixels.data(); }

private:
  void Resize(int width, int height);
  std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(FWidth) + x; }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<TColor> FPixels;
};
