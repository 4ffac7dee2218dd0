// A bitmap with a drawing surface, in plain C++. Colours are values in the class library's layout
// (00BBGGRR, red in the lowest byte); the pixels themselves are stored as a 32-bit device-
// independent bitmap holds them, FFRRGGBB with blue in the lowest byte, which is also what the
// screen takes without converting. Rectangles follow the Windows pixel rules that the board's
// picture depends on. Putting a finished picture on the screen is the paint box's job.
#pragma once

#include <algorithm>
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

// The pixels Left <= x < Right, Top <= y < Bottom.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
};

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
  const TPixel* Pixels() const { return FPixels.data(); }

  // Row y, to be written anywhere, or only from left to right (exclusive). Either way the bitmap
  // notes what will change.
  TPixel* ScanLine(int y) { return ScanLine(y, 0, FWidth); }
  TPixel* ScanLine(int y, int left, int right) {
    NoteChange({std::max(left, 0), y, std::min(right, FWidth), y + 1});
    return Row(y);
  }

  // Whatever puts the picture on the screen need not copy what is already there. Since it last
  // did, these pixels may have changed: the smallest rectangle around every row part handed out
  // for writing, or the whole bitmap after a new size.
  const TRect& Changes() const { return FChanges; }
  // Starts a new record of changes, and returns a number that no other call returns, of this or
  // any other bitmap, so that the caller can tell later whether anybody else has taken the
  // changes since. The record is bookkeeping for the screen, no part of the picture, and so may
  // be taken from a bitmap that is only shown.
  std::uint64_t TakeChanges() const;
  std::uint64_t LastTake() const { return FLastTake; }

  // A number that no other state of this or any other bitmap has: it changes whenever pixels may
  // have changed (a row part handed out for writing, a rectangle drawn, a new size), so that a
  // painter who remembers it can tell whether anybody else has drawn since.
  std::uint64_t Version() const;

private:
  friend class TCanvas; // notes the area of each rectangle once, then writes its rows

  void Resize(int width, int height);
  std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(FWidth) + x; }
  TPixel* Row(int y) { return FPixels.data() + Index(0, y); }
  void NoteChange(const TRect& area) {
    if (area.IsEmpty()) return;
    FVersionTaken = false;
    FChanges =
        FChanges.IsEmpty()
            ? area
            : TRect{std::min(FChanges.Left, area.Left), std::min(FChanges.Top, area.Top),
                    std::max(FChanges.Right, area.Right), std::max(FChanges.Bottom, area.Bottom)};
  }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<TPixel> FPixels;
  mutable TRect FChanges;
  mutable std::uint64_t FLastTake = 0;
  // Drawn into since the version was last asked for; a new one is drawn only then, so that
  // writing a row costs no more than a flag.
  mutable bool FVersionTaken = false;
  mutable std::uint64_t FVersion = 0;
};
