/*
 * Turns UTF-8 into characters and back, and finds their glyphs in the baked faces. A font settles
 * its enlargement and face once, from the scale; widths and lookups then use that face, with
 * widths multiplied by Times and glyphs left in baked pixels.
 */
#include "ChartFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

#include "ChartFont.inc"

constexpr int BaseSize = 13;

// Binary search, so a face's glyphs must be sorted by character.
const TGlyph* Find(const TFace& face, char32_t character) {
  const auto found =
      std::lower_bound(face.Glyphs.begin(), face.Glyphs.end(), character,
                       [](const TGlyph& glyph, char32_t c) { return glyph.Character < c; });
  return found != face.Glyphs.end() && found->Character == character ? &*found : nullptr;
}

const TFace& Nearest(double wanted) {
  return *std::min_element(std::begin(Faces), std::end(Faces),
                           [wanted](const TFace& a, const TFace& b) {
                             return std::abs(a.PixelSize - wanted) < std::abs(b.PixelSize - wanted);
                           });
}

// The largest baked size serves up to somewhat above itself; beyond, one enlarged.
int TimesFor(double scale) {
  // Relies on Faces ending with the largest size. Were that 40, the limit would be 46: scale 3.5
  // (45.5 pixels) stays at 1, scale 4 (52) gives 2.
  const int largest = std::end(Faces)[-1].PixelSize;
  return std::max(int(std::ceil(BaseSize * scale / (largest * 1.15))), 1);
}

} // namespace

std::u32string Characters(std::string_view utf8) {
  std::u32string characters;
  for (std::size_t k = 0; k < utf8.size();) {
    const auto byte = std::uint8_t(utf8[k]);
    const int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    bool whole = k + std::size_t(length) <= utf8.size();
    for (int i = 1; i < length && whole; ++i) {
      const auto next = std::uint8_t(utf8[k + std::size_t(i)]);
      whole = next >> 6 == 2;
      c = c << 6 | (next & 0x3F);
    }
    characters.push_back(whole ? c : U'\uFFFD');
    // After a broken sequence, moves on a single byte, so that a valid character right behind it
    // is still read.
    k += whole ? std::size_t(length) : 1;
  }
  return characters;
}

std::string Utf8(std::u32string_view characters) {
  std::string utf8;
  for (const char32_t c : characters) {
    const int length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (length == 1) {
      utf8.push_back(char(c));
      continue;
    }
    // The shift yields the lead byte's marker: 0xC0, 0xE0 or 0xF0 for lengths 2, 3 and 4.
    utf8.push_back(char((0xF00 >> length & 0xFF) | c >> (6 * (length - 1))));
    for (int k = length - 2; k >= 0; --k) utf8.push_back(char(0x80 | (c >> (6 * k) & 0x3F)));
  }
  return utf8;
}

// Times must stay declared before Face, whose initialiser divides by it.
TChartFont::TChartFont(double scale)
    : Times(TimesFor(scale)), Face(Nearest(BaseSize * scale / Times)) {}

int TChartFont::Width(std::u32string_view text) const {
  int width = 0;
  for (const char32_t c : text) width += Glyph(c).Advance;
  return width * Times;
}

const TGlyph& TChartFont::Glyph(char32_t character) const {
  const TGlyph* glyph = Find(Face, character);
  // Each face must contain '?', as this result is dereferenced unchecked.
  return glyph ? *glyph : *Find(Face, U'?');
}

// Two shades to a byte, the first in the low half.
int TChartFont::Coverage(const TGlyph& glyph, int x, int y) {
  const std::size_t at = glyph.Offset + std::size_t(y * glyph.Width + x);
  // 17 stretches 15 to 255. Pixel 5 is the high half of byte 2.
  return (GlyphCoverage[at / 2] >> (at % 2 * 4) & 0xF) * 17;
}

bool TChartFont::Writes(std::string_view utf8) {
  const std::u32string characters = Characters(utf8);
  return std::all_of(characters.begin(), characters.end(), [](char32_t c) {
    // Asks all faces, since the scale decides which one will draw the text.
    return std::all_of(std::begin(Faces), std::end(Faces),
                       [c](const TFace& face) { return Find(face, c) != nullptr; });
  });
}
