// The drawing tool by keyboard alone, for whoever has no pointer: the keys choose a kind and a
// brush as a click on their tiles does. None is a shortcut of the window's, so those act in the
// tool window as everywhere (Space the single step among them).
#pragma once

#include "DrawPalette.h"
#include "Keys.h"

#include <optional>
#include <vector>

// The palette after a key: Left and Right choose the neighbour in the keyboard's row, round at
// its ends, Up and Down choose the row; F, H and W choose Fisch, Hai and Wasser, 1, 3 and 9 the
// brush, on the number pad too, and make theirs the keyboard's row. Nothing for another key.
std::optional<TPalette> PaletteAfterKey(const TPalette& palette, TShortCut key);
// Every key PaletteAfterKey takes.
std::vector<TShortCut> PaletteKeys();
