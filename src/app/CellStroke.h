// The cells a stroke on the board puts its kind into: every cell the straight line between two
// pointer positions crosses, however far apart the positions (a fast stroke reports few), each
// widened to the brush's square, clipped to the board.
#pragma once

#include "BoardGeometry.h"

#include <functional>

// A position on the board in cells: (0, 0) is the top left corner of cell (1, 1), (1, 1) that of
// cell (2, 2); outside the board below 0 or above FieldSize.
struct TBoardPoint {
  double X;
  double Y;
};

TBoardPoint BoardPointAt(const TBoardGeometry& geometry, int x, int y);

// The brush widths the drawing offers, in cells.
constexpr int BrushWidths[] = {1, 3, 9};

// Calls put for every board cell the brush of this width covers along the line, some cells more
// than once.
void ForEachStrokeCell(const TBoardGeometry& geometry, TBoardPoint from, TBoardPoint to,
                       int brushWidth, const std::function<void(TCellIndex)>& put);
