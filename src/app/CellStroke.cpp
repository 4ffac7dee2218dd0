#include "CellStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The cell, counted from 0, that the line walks through next along one axis: how far along the
// line (0 to 1) it crosses the next border, and how far it goes from one border to the next.
struct TAxisWalk {
  int Cell;
  int Step;
  double NextBorder;
  double BorderToBorder;

  TAxisWalk(double from, double to) : Cell(int(std::floor(from))) {
    const double length = to - from;
    Step = length > 0 ? 1 : -1;
    constexpr double never = std::numeric_limits<double>::infinity();
    BorderToBorder = length != 0 ? 1 / std::abs(length) : never;
    NextBorder = length > 0   ? (Cell + 1 - from) / length
                 : length < 0 ? (from - Cell) / -length
                              : never;
  }
  void Advance() {
    Cell += Step;
    NextBorder += BorderToBorder;
  }
};

void PutBrush(const TBoardGeometry& geometry, int column, int row, int brushWidth,
              const std::function<void(TCellIndex)>& put) {
  const int n = geometry.FieldSize();
  const int reach = brushWidth / 2;
  const int firstI = std::max(column - reach, 0), lastI = std::min(column + reach, n - 1);
  const int firstJ = std::max(row - reach, 0), lastJ = std::min(row + reach, n - 1);
  for (int i = firstI; i <= lastI; ++i)
    for (int j = firstJ; j <= lastJ; ++j) put({i + 1, j + 1});
}

} // namespace

TBoardPoint BoardPointAt(const TBoardGeometry& geometry, int x, int y) {
  const double size = geometry.CellSize();
  return {(x - geometry.Offsets().X) / size, (y - geometry.Offsets().Y) / size};
}

// Cell by cell along the line, always across the border it reaches first, so that no cell it
// passes through is left out; the number of steps is fixed by the two ends, so that rounding never
// walks past the last cell.
void ForEachStrokeCell(const TBoardGeometry& geometry, TBoardPoint from, TBoardPoint to,
                       int brushWidth, const std::function<void(TCellIndex)>& put) {
  TAxisWalk x(from.X, to.X), y(from.Y, to.Y);
  const int lastX = int(std::floor(to.X)), lastY = int(std::floor(to.Y));
  int steps = std::abs(lastX - x.Cell) + std::abs(lastY - y.Cell);
  PutBrush(geometry, x.Cell, y.Cell, brushWidth, put);
  for (; steps > 0; --steps) {
    const bool acrossX = x.Cell != lastX && (y.Cell == lastY || x.NextBorder < y.NextBorder);
    (acrossX ? x : y).Advance();
    PutBrush(geometry, x.Cell, y.Cell, brushWidth, put);
  }
}
