/*
 * Centres the board once, in the constructor, and derives from those offsets both the cells'
 * rectangles and the way back from a pixel to its cell, so the two directions agree.
 */
#include "BoardGeometry.h"

#include <algorithm>

// Centring leaves out the closing frame line: 72 cells of 7 in a box of 600 give (600 - 504) / 2 =
// 48.
TBoardGeometry::TBoardGeometry(int fieldSize, std::int32_t cellSize, int boxWidth, int boxHeight)
    : FFieldSize(fieldSize), FCellSize(cellSize), FOffsets{(boxWidth - fieldSize * cellSize) / 2,
                                                           (boxHeight - fieldSize * cellSize) / 2} {
}

TRect TBoardGeometry::BoardArea() const {
  const int side = FFieldSize * FCellSize + (Lines() ? 1 : 0);
  return {FOffsets.X, FOffsets.Y, FOffsets.X + side, FOffsets.Y + side};
}

TRect TBoardGeometry::CellArea(TCellIndex cell) const {
  const int x = FOffsets.X + (cell.I - 1) * FCellSize;
  const int y = FOffsets.Y + (cell.J - 1) * FCellSize;
  const int side = FCellSize + (Lines() ? 1 : 0);
  return {x, y, x + side, y + side};
}

TRect TBoardGeometry::CellInside(TCellIndex cell) const {
  const TRect area = CellArea(cell);
  if (!Lines()) return area;
  return {area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1};
}

std::optional<TCellIndex> TBoardGeometry::CellAt(int x, int y) const {
  const TRect board = BoardArea();
  // Testing the cell size first keeps the division below from dividing by zero.
  if (FCellSize < 1 || x < board.Left || x >= board.Right || y < board.Top || y >= board.Bottom)
    return std::nullopt;
  const auto index = [this](int fromEdge) {
    // The closing frame line would count as one cell too many: 504 / 7 + 1 = 73, held to 72.
    return std::min(fromEdge / FCellSize + 1, FFieldSize);
  };
  return TCellIndex{index(x - FOffsets.X), index(y - FOffsets.Y)};
}

// One-pixel cells are any lattice's pixels alike; two is the shortest period a lattice takes.
TLattice TBoardGeometry::Lattice() const {
  return {std::max(FCellSize, 2), 1, FOffsets.X, FOffsets.Y};
}

TBoardGeometry BoardGeometry(const TBoardSettings& board, int fieldSize, int boxWidth,
                             int boxHeight) {
  return {fieldSize, board.CellSize, boxWidth, boxHeight};
}

std::int32_t CellSizeForPanelHeight(int panelHeight, int fieldSize) {
  // Rounds down, to 0 once fieldSize exceeds the height left; fieldSize must not be 0. A height of
  // 534 gives 504 / 72 = 7.
  return (panelHeight - BoardPanelMargin) / fieldSize;
}

int LargestFieldSizeForPanelHeight(int panelHeight) { return panelHeight - BoardPanelMargin; }
