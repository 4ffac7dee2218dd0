// "Zeichnen": a small tool window beside the form that chooses what a stroke on the board puts
// down (fish, shark or water) and how wide (1, 3 or 9 cells), and tells what the cell under the
// pointer holds. Only while it is open does the board take strokes; a stroke's cells change at
// once, while stopped or during a run, and the board, the counters, the history and the chart
// follow. The specified window is unchanged while the tool window is closed.
#include "CellInspection.h"
#include "PaletteKeys.h"
#include "unerim.h"

namespace {

constexpr const char* DrawToolCaption = "Nerim – Zeichnen";
// Its picture and status line: below the palette room for four lines of status, which the words
// for a cell of a large ocean holding a fish and a shark take at this width.
constexpr int DrawToolWidth = 250;
constexpr int DrawToolHeight = DrawPaletteHeight + 74;
constexpr int DrawToolSmallestWidth = 220;
constexpr int DrawToolSmallestHeight = 130;
constexpr const char* PointingHint = "Zeigen Sie auf eine Zelle, um ihren Inhalt zu sehen.";

} // namespace

void Tfnerim::CreateDrawTool() {
  DrawTool = new TPictureWindow(this);
  DrawTool->SetCaption(DrawToolCaption);
  DrawTool->SetSmallestSize(DrawToolSmallestWidth, DrawToolSmallestHeight);
  DrawTool->SetStatus(PointingHint);
  DrawTool->OnHide = Bind(this, &Tfnerim::DrawToolHide);
  DrawTool->OnResize = Bind(this, &Tfnerim::DrawToolResize);
  DrawTool->OnPointer = Bind(this, &Tfnerim::DrawToolPointer);
  DrawTool->SetKeys(PaletteKeys());
  DrawTool->OnKey = Bind(this, &Tfnerim::DrawToolKey);
  PB1->OnPointer = Bind(this, &Tfnerim::PB1Pointer);
}

void Tfnerim::M26Click(TObject*) {
  if (DrawTool->Visible())
    DrawTool->Close();
  else
    ShowDrawTool();
}

void Tfnerim::ShowDrawTool() {
  DrawTool->SetFrameBounds(PlaceBeside(*DrawTool, *Companion, DrawToolWidth, DrawToolHeight,
                                       DrawToolSmallestWidth, DrawToolSmallestHeight));
  DrawTool->Show();
  M26->SetChecked(true);
  PB1->SetTakesTouch(true);
  DrawPaletteNow();
}

void Tfnerim::DrawToolHide(TObject*) {
  M26->SetChecked(false);
  PB1->SetTakesTouch(false);
  FStrokeAt.reset();
  FPointed.reset();
  DrawTool->SetStatus(PointingHint);
}

void Tfnerim::DrawToolResize(TObject*) { DrawPaletteNow(); }

void Tfnerim::DrawPaletteNow() {
  if (!DrawTool->Visible()) return;
  DrawPalette(FPaletteBitmap, DrawTool->PictureWidth(), DrawTool->PictureHeight(),
              DrawTool->PictureScale(), FPalette);
  DrawTool->Draw(FPaletteBitmap);
}

void Tfnerim::DrawToolPointer(TObject*, const TPointerEvent& event) {
  if (event.Action != TPointerAction::Down) return;
  const int width = int(DrawTool->PictureWidth() / DrawTool->PictureScale());
  if (const std::optional<TPalette> palette = PaletteAt(FPalette, width, event.X, event.Y)) {
    FPalette = *palette;
    DrawPaletteNow();
  }
}

void Tfnerim::DrawToolKey(TObject*, TShortCut key) {
  if (const std::optional<TPalette> palette = PaletteAfterKey(FPalette, key)) {
    FPalette = *palette;
    DrawPaletteNow();
  }
}

TBoardGeometry Tfnerim::Geometry() const {
  return BoardGeometry(Board, Ocean.FieldSize(), PB1->Width(), PB1->Height());
}

// A stroke goes on from where the last event left it, so that however fast it moves, every cell
// in between is drawn.
void Tfnerim::PB1Pointer(TObject*, const TPointerEvent& event) {
  if (!DrawTool->Visible() || !BoardBitmap) return;
  const TBoardGeometry geometry = Geometry();
  const TBoardPoint at = BoardPointAt(geometry, event.X, event.Y);
  switch (event.Action) {
  case TPointerAction::Down:
    Stroke(at, at);
    break;
  case TPointerAction::Move:
    if (FStrokeAt) Stroke(*FStrokeAt, at);
    break;
  case TPointerAction::Up:
    if (FStrokeAt) Stroke(*FStrokeAt, at);
    FStrokeAt.reset();
    break;
  case TPointerAction::Hover:
  case TPointerAction::Leave:
    break;
  }
  FPointed =
      event.Action == TPointerAction::Leave ? std::nullopt : geometry.CellAt(event.X, event.Y);
  ShowPointedCell();
}

void Tfnerim::Stroke(TBoardPoint from, TBoardPoint to) {
  FStrokeAt = to;
  ForEachStrokeCell(Geometry(), from, to, FPalette.Choice.BrushWidth, [this](TCellIndex cell) {
    Ocean.PutCell(cell.I, cell.J, FPalette.Choice.Kind);
  });
  NoteEdit();
  if (const std::optional<TOceanCensus> census =
          RedrawBoard(Ocean, Board, BoardBitmap.get(), BoardSurface())) {
    FHistory.RecordEdit(*census);
    ScheduleChart();
  }
}

// The start no longer makes this ocean: what names it says so.
void Tfnerim::NoteEdit() {
  if (FEdited) return;
  FEdited = true;
  Companion->SetStatus(StartDescription());
  FireEvent(OnEdit, this);
}

void Tfnerim::ShowPointedCell() {
  if (!DrawTool->Visible()) return;
  DrawTool->SetStatus(FPointed && FPointed->I <= Ocean.FieldSize() &&
                              FPointed->J <= Ocean.FieldSize()
                          ? CellDescription(Ocean, *FPointed)
                          : PointingHint);
}
