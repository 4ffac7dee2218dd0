// Drawing the ocean into the board bitmap, each cell where the board's geometry puts it. With
// lines, each cell is a rectangle one pixel larger than CellSize drawn with a solid pen, so that
// neighbours share their frame line and the frames together make the grid lines; without, the
// same rectangle drawn without a pen fills just the cell.
#pragma once

#include "BoardGeometry.h"
#include "BoardSettings.h"
#include "Graphics.h"
#include "Ocean.h"

#include <cstdint>

constexpr TColor FishColor = 0xFF4040;
constexpr TColor SharkColor = 0x0000D0;
constexpr TColor WaterColor = 0xFFFFFF;
constexpr TColor GridLineColor = 0x808080;

// Lays white over the whole bitmap and leaves the pen without outline. No bitmap, no effect.
void ClearBoard(TBitmap* bitmap, int boxWidth, int boxHeight);

// The frame lines: gray with grid lines, white without; no pen where the cells have no lines.
void SelectBoardPen(TCanvas& canvas, const TBoardSettings& board, const TBoardGeometry& geometry);

// Chooses the cell's colour from its new layer (a fish wins over a shark) and draws the cell only
// when this board update paints.
void PaintCell(TCanvas& canvas, const TBoardSettings& board, const TCell& cell,
               const TBoardGeometry& geometry, int i, int j);

// PaintCell for every interior cell, i in the outer loop and j in the inner one, with the pen the
// canvas holds: the same pixels and the same brush afterwards, at about the cost of writing each
// pixel once when it draws.
void PaintBoard(TBitmap& bitmap, const TBoardSettings& board, const TOcean& ocean,
                const TBoardGeometry& geometry);

// The board as RepaintBoard last left it in a bitmap: the geometry and pen of its cells, and the
// bitmap's version just after, which tells whether anything else has drawn into it since.
struct TPaintedBoard {
  std::uint64_t Version = 0; // none of a bitmap's versions: nothing known
  int FieldSize = 0;
  std::int32_t CellSize = 0;
  TBoardOffsets Offsets{};
  int Frame = 0; // the width of the frame lines: 1 with a pen, 0 without
  TPixel Pen = 0;
  bool operator==(const TPaintedBoard&) const = default;
};

// Leaves the same pixels and brush as PaintBoard. Where the bitmap still shows the board as this
// record says, the frame lines stand already and only the cells' insides are painted again.
void RepaintBoard(TBitmap& bitmap, const TBoardSettings& board, const TOcean& ocean,
                  const TBoardGeometry& geometry, TPaintedBoard& painted);
