#include "BoardUpdate.h"

#include "BoardPainting.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "Parameters.h"
#include "StdCtrls.h"
#include "SysUtils.h"

namespace {

void ShowCounters(const TOcean& ocean, const TBoardSurface& surface) {
  surface.ChrononLabel->SetCaption("Chrononen " + IntToStr(ocean.Chronon));
  surface.FieldSizeLabel->SetCaption("Spielfeld " + IntToStr(FieldSize));
  surface.FishLabel->SetCaption("Fische " + IntToStr(ocean.FishCount));
  surface.SharkLabel->SetCaption("Haie " + IntToStr(ocean.SharkCount));
}

void WrapAndPaint(TOcean& ocean, TCanvas& canvas, TBoardOffsets offsets) {
  for (int i = 1; i <= FieldSize; ++i)
    for (int j = 1; j <= FieldSize; ++j) {
      ocean.WrapBreedCounters(i, j);
      PaintCell(canvas, ocean.Cells[i][j], offsets, i, j);
    }
}

void AdvanceChronon(TOcean& ocean, bool variant2Ticked) {
  ocean.NextChronon(variant2Ticked);
  // Wraps instead of overflowing; two billion chronons are out of reach anyway.
  ocean.Chronon = std::int32_t(std::uint32_t(ocean.Chronon) + 1u);
  ocean.Starve();
  ocean.CommitLayers();
}

// Checks the census taken before this update's own advance; the sharks play no part.
void StopOnExtinction(const TOcean& ocean, const TBoardSurface& surface) {
  if (!surface.ExtinctionBox->Checked()) return;
  if (ocean.FishCount == 0 || ocean.FishCount == FieldSize * FieldSize) {
    Stopped = true;
    surface.RunItem->SetChecked(false);
  }
}

} // namespace

void ShowBoard(const TBitmap& bitmap, TPaintBox& paintBox) { paintBox.Draw(bitmap); }

void UpdateBoard(TOcean& ocean, TBitmap* bitmap, const TBoardSurface& surface) {
  if (!bitmap) return;
  const TBoardOffsets offsets = BoardOffsets(surface.PaintBox->Width(), surface.PaintBox->Height());
  SelectBoardPen(bitmap->Canvas);
  ocean.StageLayers();
  ocean.TakeCensus();
  ShowCounters(ocean, surface);
  DrawFrame = (ocean.Chronon - 1) % StepWidth == 0;
  WrapAndPaint(ocean, bitmap->Canvas, offsets);
  if (DrawFrame) ShowBoard(*bitmap, *surface.PaintBox);
  ocean.CommitLayers();
  if (ocean.StepPending) AdvanceChronon(ocean, surface.Variant2Box->Checked());
  StopOnExtinction(ocean, surface);
  ocean.StepPending = false;
}
