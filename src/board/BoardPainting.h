// Drawing the ocean into the board bitmap: a square of FieldSize x FieldSize cells of CellSize
// pixels, centred in the paint box. Each cell is a rectangle one pixel larger than CellSize, so
// that neighbours share their frame line and the frames together make the grid lines.
#pragma once

#include "BoardSettings.h"
#include "Graphics.h"
#include "Ocean.h"

constexpr TColor FishColor = 0xFF4040;
constexpr TColor SharkColor = 0x0000D0;
constexpr TColor WaterColor = 0xFFFFFF;
constexpr TColor GridLineColor = 0x808080;

// The board's left and top margins inside a paint box of the given size.
struct TBoardOffsets {
  int X;
  int Y;
};
TBoardOffsets BoardOffsets(const TBoardSettings& board, int fieldSize, int boxWidth, int boxHeight);

// The cell size that fits a board panel of this height.
std::int32_t CellSizeForPanelHeight(int panelHeight);

// Lays white over the whole bitmap and leaves the pen without outline. No bitmap, no effect.
void ClearBoard(TBitmap* bitmap, int boxWidth, int boxHeight);

// The frame lines: gray with grid lines, white without.
void SelectBoardPen(TCanvas& canvas, const TBoardSettings& board);

// Chooses the cell's colour from its new layer (a fish wins over a shark) and draws the cell only
// when this board update paints.
void PaintCell(TCanvas& canvas, const TBoardSettings& board, const TCell& cell,
               TBoardOffsets offsets, int i, int j);

// PaintCell for every interior cell, i in the outer loop and j in the inner one: the same pixels
// and the same brush afterwards, at about the cost of writing each pixel once when it draws.
void PaintBoard(TBitmap& bitmap, const TBoardSettings& board, const TOcean& ocean,
                TBoardOffsets offsets);
