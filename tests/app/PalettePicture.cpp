#include "PalettePicture.h"

#include <array>
#include <cmath>

namespace {

// The palette's layout in the forms' units: tiles of 36 with margins of 8, three to a row; a
// chosen tile framed 3 wide in near black, the focus mark's dashes 6 within the tile's edge in the
// caption's colour.
constexpr int Margin = 8, TileHeight = 36, ChosenRing = 3, FocusInset = 6;
const QRgb ChosenFrame = qRgb(0x10, 0x10, 0x10);

struct TTileLook {
  const char* Caption;
  QRgb Text;
};
constexpr std::array<std::array<TTileLook, 3>, 2> Rows{{
    {{{"Fisch", 0xFFFFFFFF}, {"Hai", 0xFFFFFFFF}, {"Wasser", 0xFF000000}}},
    {{{"1", 0xFF000000}, {"3", 0xFF000000}, {"9", 0xFF000000}}},
}};

} // namespace

TPaletteSeen PaletteSeen(const QImage& picture) {
  const double ratio = picture.devicePixelRatio();
  const int units = int(std::floor(picture.width() / ratio));
  const int tileWidth = (units - 4 * Margin) / 3;
  const auto px = [ratio](double units) { return int(std::lround(units * ratio)); };
  std::array<std::string, 2> chosen{"-", "-"};
  std::string focus = "-";
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 3; ++k) {
      const int left = Margin + k * (tileWidth + Margin),
                top = Margin + row * (TileHeight + Margin);
      const TTileLook& look = Rows[row][k];
      if (picture.pixel(px(left + ChosenRing / 2.0), px(top + TileHeight / 2.0)) == ChosenFrame)
        chosen[row] = look.Caption;
      // Dashes: about half the marked line in the caption's colour, none of it without the mark.
      const int y = px(top + FocusInset), from = px(left + FocusInset),
                to = px(left + tileWidth - FocusInset);
      int inked = 0;
      for (int x = from; x < to; ++x) inked += picture.pixel(x, y) == look.Text;
      if (inked * 3 > to - from) focus = look.Caption;
    }
  return {chosen[0], chosen[1], focus};
}
