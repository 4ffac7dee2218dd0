// The board's handlers and the form's way into the board view.
#include "BoardPainting.h"
#include "ShownFieldSize.h"
#include "unerim.h"

TBoardSurface Tfnerim::BoardSurface() { return {PB1, Label7, Label5, Label1, Label2, C2, C3, M15}; }

void Tfnerim::UpdateBoard() {
  if (const std::optional<TOceanCensus> census =
          ::UpdateBoard(Ocean, Board, BoardBitmap.get(), PaintedBoard, BoardSurface())) {
    FHistory.Record(*census);
    ScheduleChart();
    if (FPointed) ShowPointedCell();
  }
}

void Tfnerim::ClearBoard() { ::ClearBoard(BoardBitmap.get(), PB1->Width(), PB1->Height()); }

// No step is pending in a paint event, so a repaint never advances the ocean.
void Tfnerim::PB1P(TObject*) {
  ClearBoard();
  UpdateBoard();
}

void Tfnerim::Panel1Resize(TObject*) { FitBoard(); }

// Again whenever the panel or the ocean changes size.
// Once an ocean is shown, turning or shrinking the screen never takes cells from it.
void Tfnerim::FitBoard() {
  Board.CellSize = CellSizeForPanelHeight(Panel1->Height(), Ocean.FieldSize());
  KeepDeviceScaleAtLeast(DeviceScaleShowing(Ocean.FieldSize()));
}
