// What the end-to-end tests know of the window's picture: where the client area begins below the
// menu bar, and what the board's cells show at their centres.
#pragma once

#include "DesktopSession.h"

constexpr TRgb ControlColumnGrey{240, 240, 240};
constexpr TRgb FishBlue{64, 64, 255};
constexpr TRgb SharkRed{208, 0, 0};
constexpr TRgb Water{255, 255, 255};
constexpr TRgb GridGrey{128, 128, 128};

// The height of the menu bar: the control column is grey from the top of the client area down.
int MenuBarHeight(const TScreenshot& shot);

struct TCellCensus {
  int Fish = 0, Sharks = 0, Water = 0, Other = 0;
};
// Reads the 72 x 72 cells of the board at the default cell size 7 by the colour at their centres.
TCellCensus CountCells(const TScreenshot& shot, int clientTop);

// The horizontal centre of the n-th caption (0 = first) on the menu bar, found by its dark text.
int MenuBarItemX(const TScreenshot& shot, int menuBarHeight, int index);

// The colours of all cell centres, row by row, to compare two pictures of the board.
std::vector<TRgb> CellColours(const TScreenshot& shot, int clientTop);
