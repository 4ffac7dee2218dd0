// The drawing tool's picture: a row of the three kinds a stroke puts down (Fisch, Hai, Wasser) in
// the board's colours, and a row of the brush widths, the chosen one of each framed. The keyboard
// moves in one row at a time, whose chosen tile carries a focus mark. Laid out in the forms'
// units, drawn at the screen's scale, so that a pointer finds its tile by the same layout.
#pragma once

#include "Graphics.h"
#include "Ocean.h"

#include <optional>

struct TDrawChoice {
  TCellKind Kind = TCellKind::Fish;
  int BrushWidth = 1;
  friend bool operator==(const TDrawChoice&, const TDrawChoice&) = default;
};

// The kinds in the order of their tiles; the brushes' order is BrushWidths's (CellStroke.h).
constexpr TCellKind PaletteKinds[] = {TCellKind::Fish, TCellKind::Shark, TCellKind::Water};

enum class TPaletteRow { Kinds, Brushes };

// What the palette shows: the choice, and the row the keyboard moves in.
struct TPalette {
  TDrawChoice Choice;
  TPaletteRow Row = TPaletteRow::Kinds;
  friend bool operator==(const TPalette&, const TPalette&) = default;
};

// The picture's height in the forms' units; any width.
constexpr int DrawPaletteHeight = 96;

// The palette with the tile at (x, y) of a picture width units wide taken, and its row the
// keyboard's; nothing off the tiles.
std::optional<TPalette> PaletteAt(const TPalette& palette, int width, int x, int y);

// Draws the palette into the bitmap, of width x height screen pixels at scale screen pixels per
// unit.
void DrawPalette(TBitmap& bitmap, int width, int height, double scale, const TPalette& palette);
