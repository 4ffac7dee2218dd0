// The drawing tool's picture: a row of the three kinds a stroke puts down (Fisch, Hai, Wasser) in
// the board's colours, and a row of the brush widths, the chosen one of each framed. Laid out in
// the forms' units, drawn at the screen's scale, so that a pointer finds its tile by the same
// layout.
#pragma once

#include "Graphics.h"
#include "Ocean.h"

#include <optional>

struct TDrawChoice {
  TCellKind Kind = TCellKind::Fish;
  int BrushWidth = 1;
  friend bool operator==(const TDrawChoice&, const TDrawChoice&) = default;
};

// The picture's height in the forms' units; any width.
constexpr int DrawPaletteHeight = 96;

// The choice with the tile at (x, y) of a picture width units wide taken; nothing off the tiles.
std::optional<TDrawChoice> ChoiceAt(const TDrawChoice& choice, int width, int x, int y);

// Draws the palette into the bitmap, of width x height screen pixels at scale screen pixels per
// unit.
void DrawPalette(TBitmap& bitmap, int width, int height, double scale, const TDrawChoice& choice);
