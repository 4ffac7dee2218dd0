/*
 * Maps a key to the palette that follows from it, working on copies. Arrow keys move relative to
 * the present choice through IndexOf, the other keys name a tile directly, and both end in
 * WithTile.
 */
#include "PaletteKeys.h"

#include "CellStroke.h"

#include <algorithm>
#include <iterator>

namespace {

// The letters name the kinds in German, as their tiles do.
constexpr TShortCut KindKeys[] = {'F', 'H', 'W'};
constexpr int Tiles = 3;

// Expects a choice that is in the tables; another would give 3, one past the last tile.
int IndexOf(const TPalette& palette) {
  const TDrawChoice& choice = palette.Choice;
  return palette.Row == TPaletteRow::Kinds
             ? int(std::find(std::begin(PaletteKinds), std::end(PaletteKinds), choice.Kind) -
                   std::begin(PaletteKinds))
             : int(std::find(std::begin(BrushWidths), std::end(BrushWidths), choice.BrushWidth) -
                   std::begin(BrushWidths));
}

TPalette WithTile(TPalette palette, TPaletteRow row, int k) {
  palette.Row = row;
  if (row == TPaletteRow::Kinds)
    palette.Choice.Kind = PaletteKinds[k];
  else
    palette.Choice.BrushWidth = BrushWidths[k];
  return palette;
}

} // namespace

std::optional<TPalette> PaletteAfterKey(const TPalette& palette, TShortCut key) {
  switch (key) {
  case VK_LEFT:
    // Adding Tiles - 1 steps back without going negative: from 0 it gives 2.
    return WithTile(palette, palette.Row, (IndexOf(palette) + Tiles - 1) % Tiles);
  case VK_RIGHT:
    return WithTile(palette, palette.Row, (IndexOf(palette) + 1) % Tiles);
  case VK_UP:
    // Returned even if the row stays the same, so the key still counts as taken.
    return TPalette{palette.Choice, TPaletteRow::Kinds};
  case VK_DOWN:
    return TPalette{palette.Choice, TPaletteRow::Brushes};
  default:
    break;
  }
  for (int k = 0; k < Tiles; ++k) {
    if (key == KindKeys[k]) return WithTile(palette, TPaletteRow::Kinds, k);
    // Works because each brush width is a single digit: '0' + 9 is '9'.
    if (key == '0' + BrushWidths[k] || key == VK_NUMPAD0 + BrushWidths[k])
      return WithTile(palette, TPaletteRow::Brushes, k);
  }
  return std::nullopt;
}

// Read off the rule itself, so that the two never disagree.
std::vector<TShortCut> PaletteKeys() {
  std::vector<TShortCut> keys;
  // An int counter can pass 0xFFFF and end the loop. The default palette suffices, as whether a
  // key is taken does not depend on the choice.
  for (int code = 0; code <= 0xFFFF; ++code)
    if (PaletteAfterKey(TPalette{}, TShortCut(code))) keys.push_back(TShortCut(code));
  return keys;
}
