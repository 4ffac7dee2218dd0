#include "BoardUpdate.h"

#include "BoardPainting.h"
#include "ExtCtrls.h"
#include "Menus.h"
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
  surface.FieldSizeLabel->SetCaption(TCounterCaption("Spielfeld", ocean.FieldSize()));
  surface.FishLabel->SetCaption(TCounterCaption("Fische", ocean.FishCount));
  surface.SharkLabel->SetCaption(TCounterCaption("Haie", ocean.SharkCount));
}

// Checks the census taken before this update's own advance; the sharks play no part.
void StopOnExtinction(const TOcean& ocean, TBoardSettings& board, const TBoardSurface& surface) {
  if (surface.ExtinctionBox->Checked() && ocean.FishExtinctOrFull()) {
    board.Stopped = true;
    surface.RunItem->SetChecked(false);
  }
}

} // namespace

void ShowBoard(const TBitmap& bitmap, TPaintBox& paintBox, const TBoardSettings& board,
               TBoardOffsets offsets) {
  paintBox.SetLattice({board.CellSize, 1, offsets.X, offsets.Y});
  paintBox.Draw(bitmap);
}

std::optional<TOceanCensus> UpdateBoard(TOcean& ocean, TBoardSettings& board, TBitmap* bitmap,
                                        TPaintedBoard& painted, const TBoardSurface& surface) {
  if (!bitmap) return std::nullopt;
  const TBoardOffsets offsets =
      BoardOffsets(board, ocean.FieldSize(), surface.PaintBox->Width(), surface.PaintBox->Height());
  SelectBoardPen(bitmap->Canvas, board);
  // Neither the labels nor the picture depend on whether the counters were wrapped and the
  // layers committed before them: the census is the same before and after the wrap, and each
  // cell's colour depends on nothing but which creature it holds.
  const TOceanCensus census = ocean.BeginUpdate();
  ShowCounters(ocean, surface);
  // Through unsigned like the advance: one below a wrapped chronon is the top of the range.
  board.DrawFrame = std::int32_t(std::uint32_t(ocean.Chronon) - 1u) % board.StepWidth == 0;
  RepaintBoard(*bitmap, board, ocean, offsets, painted);
  if (board.DrawFrame) ShowBoard(*bitmap, *surface.PaintBox, board, offsets);
  if (board.StepPending) ocean.Advance(surface.Variant2Box->Checked());
  StopOnExtinction(ocean, board, surface);
  board.StepPending = false;
  return census;
}
