// The chart's typeface: DejaVu Sans, baked into the program at the sizes a scaled screen needs, so
// that the chart writes its texts without a font library and alike on every front end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct TGlyph {
  char32_t Character;
  std::int16_t Advance;
  std::int16_t Left, Top; // of its bitmap, from the pen's position on the baseline
  std::int16_t Width, Height;
  std::uint32_t Offset; // of its coverage, row after row, in shades of 0 to 15
};

struct TFace {
  int PixelSize;
  int Baseline; // from the top of a line
  int Line;     // from one line to the next
  std::span<const TGlyph> Glyphs;
};

// The characters of UTF-8 text; a broken sequence reads as U+FFFD, which the chart has no glyph
// for.
std::u32string Characters(std::string_view utf8);
std::string Utf8(std::u32string_view characters);

class TChartFont {
public:
  // The size nearest to 13 pixels times the scale. Beyond the largest baked size (a page fitted to
  // a 4K screen draws at 3.7 and more) a baked size is enlarged a whole number of Times, each of
  // its pixels drawn as a square, so that the texts stay as large as the forms' own.
  explicit TChartFont(double scale);

  int Line() const { return Face.Line * Times; }
  int Baseline() const { return Face.Baseline * Times; }
  int Width(std::u32string_view text) const;
  // What stands for the character, in the baked size's pixels (Times of them make one here): a
  // character it has no glyph for is written as '?'.
  const TGlyph& Glyph(char32_t character) const;
  // How much of the glyph's pixel the glyph covers, 0 to 255.
  static int Coverage(const TGlyph& glyph, int x, int y);

  // Whether the font has a glyph for every character of the text.
  static bool Writes(std::string_view utf8);

  const int Times;

private:
  const TFace& Face;
};
