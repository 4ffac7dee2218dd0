// Drawing the ocean into the board bitmap, each cell where the board's geometry puts it. With
// lines, each cell is a rectangle one pixel larger than CellSize drawn with a solid pen, so that
// neighbours share their frame line and the frames together make the grid lines; without, the
// same rectangle drawn without a pen fills just the cell.
#pragma once

#include "BoardGeometry.h"
#include "BoardSettings.h"
#include "Graphics.h"
#include "Ocean.h"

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
