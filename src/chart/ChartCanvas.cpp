/*
 * Draws shapes and text into the caller's pixel buffer. Rectangles, lines, rings and glyphs each
 * work out an opacity per pixel and hand it to Blend, which drops what lies outside the picture
 * and mixes the rest over what is there, so later calls cover earlier ones. Fill bypasses this and
 * overwrites the whole buffer.
 */
#include "ChartCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

TColour Mix(TColour under, TColour over, int alpha) {
  TColour mixed = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    // Adding 127 rounds to nearest: 200 under 0 at alpha 128 gives 25527 / 255 = 100, where plain
    // division would give 99.
    const int a = int(under >> shift & 0xFF), b = int(over >> shift & 0xFF);
    mixed |= TColour((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  }
  return mixed;
}

// How much of a pixel an edge at the given distance beyond its centre leaves inside, 0 to 255.
int Coverage(double inside) { return int(std::lround(std::clamp(inside + 0.5, 0.0, 1.0) * 255)); }

} // namespace

void TChartCanvas::Fill(TColour colour) {
  std::fill_n(Pixels, std::size_t(FWidth) * std::size_t(FHeight), colour);
}

void TChartCanvas::Blend(int x, int y, TColour colour, int alpha) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight || alpha <= 0) return;
  TColour& pixel = Pixels[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)];
  // Full opacity stores the colour unmixed, so its top byte must already be 0xFF.
  pixel = alpha >= 255 ? colour : Mix(pixel, colour, alpha);
}

void TChartCanvas::FillRect(int left, int top, int right, int bottom, TColour colour, int alpha) {
  for (int y = std::max(top, 0); y < std::min(bottom, FHeight); ++y)
    for (int x = std::max(left, 0); x < std::min(right, FWidth); ++x) Blend(x, y, colour, alpha);
}

void TChartCanvas::Line(double x0, double y0, double x1, double y1, TColour colour, double width) {
  const double reach = width / 2;
  const double dx = x1 - x0, dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  const int left = std::max(int(std::floor(std::min(x0, x1) - reach - 1)), 0);
  const int right = std::min(int(std::ceil(std::max(x0, x1) + reach + 1)), FWidth - 1);
  const int top = std::max(int(std::floor(std::min(y0, y1) - reach - 1)), 0);
  const int bottom = std::min(int(std::ceil(std::max(y0, y1) + reach + 1)), FHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // The nearest point of the segment; the clamp to its ends is what rounds them. A line of no
      // length would divide by zero, so it becomes a dot.
      const double t =
          length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0;
      const double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
      const double distance2 = ex * ex + ey * ey;
      // Compared in squares to spare most pixels the root. With width 1, a line at y = 10.5 gives
      // rows 10 and 11 an alpha of 128 each.
      if (distance2 < (reach + 0.5) * (reach + 0.5))
        Blend(x, y, colour, Coverage(reach - std::sqrt(distance2)));
    }
}

void TChartCanvas::Ring(double cx, double cy, double radius, double hole, TColour colour) {
  for (int y = int(std::floor(cy - radius - 1)); y <= int(std::ceil(cy + radius + 1)); ++y)
    for (int x = int(std::floor(cx - radius - 1)); x <= int(std::ceil(cx + radius + 1)); ++x) {
      const double distance = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      const int outer = Coverage(radius - distance);
      // A hole of 0 needs its own case: Coverage(0) is 128, which would leave a disc's centre
      // pixel half transparent.
      const int inner = hole > 0 ? Coverage(distance - hole) : 255;
      Blend(x, y, colour, outer * inner / 255);
    }
}

template <typename TPut>
void TChartCanvas::Glyphs(const TChartFont& font, std::u32string_view text, TPut put) {
  const int times = font.Times;
  int pen = 0;
  for (const char32_t c : text) {
    const TGlyph& glyph = font.Glyph(c);
    // Walks the enlarged bitmap; dividing by times repeats each baked pixel as a square.
    for (int v = 0; v < glyph.Height * times; ++v)
      for (int u = 0; u < glyph.Width * times; ++u)
        put(pen + glyph.Left * times + u, font.Baseline() + glyph.Top * times + v,
            TChartFont::Coverage(glyph, u / times, v / times));
    pen += glyph.Advance * times;
  }
}

void TChartCanvas::Text(const TChartFont& font, int left, int top, std::u32string_view text,
                        TColour colour) {
  Glyphs(font, text,
         [&](int along, int down, int alpha) { Blend(left + along, top + down, colour, alpha); });
}

void TChartCanvas::TurnedText(const TChartFont& font, int left, int bottom,
                              std::u32string_view text, TColour colour) {
  Glyphs(font, text, [&](int along, int down, int alpha) {
    // The bottom is exclusive, as in FillRect: the text's first column lands in row bottom - 1.
    Blend(left + down, bottom - 1 - along, colour, alpha);
  });
}
