// Where the board lies in the paint box: FieldSize x FieldSize squares of CellSize pixels,
// centred, the first index of a cell running left to right and the second top to bottom. Large
// cells are framed by one-pixel lines that neighbours share, so each cell's frame is one pixel
// larger than CellSize; small cells have no lines and cover exactly CellSize pixels. Painting the
// board and finding the cell under a pointer both go by this.
#pragma once

#include "BoardSettings.h"
#include "Graphics.h"
#include "Lattice.h"

#include <cstdint>
#include <optional>

// The board's left and top margins inside a paint box.
struct TBoardOffsets {
  int X;
  int Y;
  bool operator==(const TBoardOffsets&) const = default;
};

// An interior cell, both indices from 1 to FieldSize.
struct TCellIndex {
  int I;
  int J;
  bool operator==(const TCellIndex&) const = default;
};

// A frame line takes a pixel of every cell's side. From four pixels on, the coloured inside keeps
// more than half of the cell (9 of 16 pixels), as the window's 7 keeps 36 of 49; below that the
// lines would outweigh the creatures and a crowded board would read as a grey mesh, so small
// cells go without them and show their colour edge to edge.
constexpr std::int32_t SmallestLinedCellSize = 4;

class TBoardGeometry {
public:
  // The margins truncate toward zero, also when the board is larger than the box.
  TBoardGeometry(int fieldSize, std::int32_t cellSize, int boxWidth, int boxHeight);

  int FieldSize() const { return FFieldSize; }
  std::int32_t CellSize() const { return FCellSize; }
  TBoardOffsets Offsets() const { return FOffsets; }
  // Whether the cells are framed by lines.
  bool Lines() const { return FCellSize >= SmallestLinedCellSize; }

  // Every pixel of the board, its outer frame lines included.
  TRect BoardArea() const;
  // The cell's rectangle: with lines, its frame too (the rows and columns it shares with its
  // neighbours); without, just its own pixels.
  TRect CellArea(TCellIndex cell) const;
  // The pixels in the cell's colour.
  TRect CellInside(TCellIndex cell) const;
  // The cell whose rectangle, less its right and bottom frame lines, holds the pixel, so that every
  // pixel of the board belongs to one cell (the board's last line to the last cells); nothing
  // outside the board.
  std::optional<TCellIndex> CellAt(int x, int y) const;
  // The board as a lattice of cells for a screen with a fractional scale factor.
  TLattice Lattice() const;

private:
  int FFieldSize;
  std::int32_t FCellSize;
  TBoardOffsets FOffsets;
};

TBoardGeometry BoardGeometry(const TBoardSettings& board, int fieldSize, int boxWidth,
                             int boxHeight);

// The margin the board panel keeps above and below the board, in pixels.
constexpr int BoardPanelMargin = 30;

// The cell size that fits fieldSize cells into a board panel of this height.
std::int32_t CellSizeForPanelHeight(int panelHeight, int fieldSize);

// The largest ocean whose every cell takes at least one pixel of a board panel of this height.
int LargestFieldSizeForPanelHeight(int panelHeight);
