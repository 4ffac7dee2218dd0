// The surface the chart draws on: pixels 0xFFRRGGBB, row after row, with smoothed lines, discs and
// rings, and text in the chart's typeface. Pixel (x, y) has its centre at the point (x, y), so a
// line of one pixel on a whole coordinate covers exactly one row or column of pixels.
#pragma once

#include "ChartFont.h"

#include <cstdint>
#include <string_view>

using TColour = std::uint32_t; // 0xFFRRGGBB, as the pixels

class TChartCanvas {
public:
  TChartCanvas(std::uint32_t* pixels, int width, int height)
      : Pixels(pixels), FWidth(width), FHeight(height) {}

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  void Fill(TColour colour);
  // Mixes the colour into one pixel with the opacity given from 0 to 255; outside, nothing.
  void Blend(int x, int y, TColour colour, int alpha);
  // The pixels of [left, right) x [top, bottom) mixed with the colour.
  void FillRect(int left, int top, int right, int bottom, TColour colour, int alpha);
  // A line of the given width, its ends rounded, its edges smoothed.
  void Line(double x0, double y0, double x1, double y1, TColour colour, double width = 1);
  // A smoothed ring between two radii; a hole of 0 makes a disc.
  void Ring(double x, double y, double radius, double hole, TColour colour);
  // One line of text, its line's top left at (left, top); turned, it reads from bottom to top, the
  // line's top then lying at left and its start at bottom.
  void Text(const TChartFont& font, int left, int top, std::u32string_view text, TColour colour);
  void TurnedText(const TChartFont& font, int left, int bottom, std::u32string_view text,
                  TColour colour);

private:
  template <typename TPut> void Glyphs(const TChartFont& font, std::u32string_view text, TPut put);

  std::uint32_t* Pixels;
  int FWidth;
  int FHeight;
};
