#include "BoardUpdate.h"

#include "BoardPainting.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "Parameters.h"
#include "StdCtrls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {

// A name, one blank and a number in plain decimal, composed in a buffer of its own so that
// writing the counters allocates nothing.
class TCounterCaption {
public:
  TCounterCaption(std::string_view name, std::int32_t value) {
    char* end = std::copy(name.begin(), name.end(), Text.data());
    *end++ = ' ';
    Length = std::size_t(std::to_chars(end, Text.data() + Text.size(), value).ptr - Text.data());
  }
  operator std::string_view() const { return {Text.data(), Length}; }

private:
  std::array<char, 32> Text; // the longest name and the longest number fit with room to spare
  std::size_t Length;
};

void ShowCounters(const TOcean& ocean, const TBoardSurface& surface) {
  surface.ChrononLabel->SetCaption(TCounterCaption("Chrononen", ocean.Chronon));
  surface.FieldSizeLabel->SetCaption(TCounterCaption("Spielfeld", FieldSize));
  surface.FishLabel->SetCaption(TCounterCaption("Fische", ocean.FishCount));
  surface.SharkLabel->SetCaption(TCounterCaption("Haie", ocean.SharkCount));
}

// Each cell's colour depends on nothing but its own counters, so wrapping the whole board first
// and painting it after gives the picture of wrapping and painting cell by cell.
void WrapAndPaint(TOcean& ocean, TBitmap& bitmap, TBoardOffsets offsets) {
  ocean.WrapBreedCounters();
  PaintBoard(bitmap, ocean, offsets);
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
  // Through unsigned like the advance: one below a wrapped chronon is the top of the range.
  DrawFrame = std::int32_t(std::uint32_t(ocean.Chronon) - 1u) % StepWidth == 0;
  WrapAndPaint(ocean, *bitmap, offsets);
  if (DrawFrame) ShowBoard(*bitmap, *surface.PaintBox);
  ocean.CommitLayers();
  if (ocean.StepPending) AdvanceChronon(ocean, surface.Variant2Box->Checked());
  StopOnExtinction(ocean, surface);
  ocean.StepPending = false;
}
