/*
 * Turns a screenshot into facts a test can compare, by reading pixels at fixed places.
 * MenuBarHeight finds the row where the client area begins, and callers pass it on to the board
 * functions, whose offsets count from it. CountCells sorts the colours that CellColours gathers,
 * so both read the same pixels.
 */
#include "NerimWindow.h"

#include <stdexcept>

namespace {
constexpr int BoardLeft = 32;
constexpr int BoardTop = 23;
constexpr int Cell = 7;
constexpr int Side = 72;
constexpr int ControlColumnX = 760;
constexpr int BoardMarginX = 560;

// Cells count from 1, and 7 / 2 + 1 = 4 lands mid-cell: cell 1 is read at x = 32 + 0 + 4 = 36,
// cell 72 at 32 + 497 + 4 = 533.
TRgb CellCentre(const TScreenshot& shot, int clientTop, int i, int j) {
  return shot.At(BoardLeft + (i - 1) * Cell + Cell / 2 + 1,
                 clientTop + BoardTop + (j - 1) * Cell + Cell / 2 + 1);
}
} // namespace

int MenuBarHeight(const TScreenshot& shot) {
  // The board's white margin meets the control column's grey at the top of the client area.
  for (int y = 0; y + 1 < shot.Height(); ++y)
    if (shot.At(BoardMarginX, y) == Water && shot.At(ControlColumnX, y) == ControlColumnGrey &&
        shot.At(BoardMarginX, y + 1) == Water)
      return y;
  throw std::runtime_error("no client area in the screenshot");
}

TCellCensus CountCells(const TScreenshot& shot, int clientTop) {
  TCellCensus census;
  for (const TRgb& colour : CellColours(shot, clientTop)) {
    if (colour == FishBlue)
      ++census.Fish;
    else if (colour == SharkRed)
      ++census.Sharks;
    else if (colour == Water)
      ++census.Water;
    else
      ++census.Other;
  }
  return census;
}

std::vector<TRgb> CellColours(const TScreenshot& shot, int clientTop) {
  std::vector<TRgb> colours;
  for (int j = 1; j <= Side; ++j)
    for (int i = 1; i <= Side; ++i) colours.push_back(CellCentre(shot, clientTop, i, j));
  return colours;
}

int MenuBarItemX(const TScreenshot& shot, int menuBarHeight, int index) {
  const auto hasText = [&](int x) {
    for (int y = 2; y < menuBarHeight - 2; ++y) {
      const TRgb pixel = shot.At(x, y);
      if (pixel.Red + pixel.Green + pixel.Blue < 300) return true;
    }
    return false;
  };
  constexpr int WordGap = 8; // wider than the gaps between letters, narrower than between items
  // Starting lastText at -9 lets text even in column 0 open the first caption, as 0 + 9 > 8.
  int found = -1, start = -1, lastText = -WordGap - 1;
  for (int x = 0; x < shot.Width(); ++x) {
    if (!hasText(x)) continue;
    if (x - lastText > WordGap) {
      if (found == index) return (start + lastText) / 2;
      ++found;
      start = x;
    }
    lastText = x;
  }
  // A caption is returned once the next begins, so the last one is settled here.
  if (found == index) return (start + lastText) / 2;
  throw std::runtime_error("no such menu bar item");
}
