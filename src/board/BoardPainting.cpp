#include "BoardPainting.h"

#include "Parameters.h"

TBoardOffsets BoardOffsets(int boxWidth, int boxHeight) {
  const int boardSide = FieldSize * CellSize;
  return {(boxWidth - boardSide) / 2, (boxHeight - boardSide) / 2};
}

// The divisor is the ocean's fixed side, not FieldSize: the panel is laid out for 72 cells.
std::int32_t CellSizeForPanelHeight(int panelHeight) { return (panelHeight - 30) / 72; }

void ClearBoard(TBitmap* bitmap, int boxWidth, int boxHeight) {
  if (!bitmap) return;
  TCanvas& canvas = bitmap->Canvas;
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Brush.Color = clWhite;
  // Without a pen a rectangle fills one pixel short on the right and bottom, hence the margin.
  canvas.Rectangle(-1, -1, boxWidth + 1, boxHeight + 1);
}

void SelectBoardPen(TCanvas& canvas) {
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Color = GridLines ? GridLineColor : WaterColor;
}

static TColor CellColor(const TCell& cell) {
  if (cell.FishNew != 0) return FishColor;
  if (cell.SharkNew != 0) return SharkColor;
  return WaterColor;
}

void PaintCell(TCanvas& canvas, const TCell& cell, TBoardOffsets offsets, int i, int j) {
  canvas.Brush.Color = CellColor(cell);
  if (!DrawFrame) return;
  const int x = offsets.X + (i - 1) * CellSize;
  const int y = offsets.Y + (j - 1) * CellSize;
  canvas.Rectangle(x, y, x + CellSize + 1, y + CellSize + 1);
}
