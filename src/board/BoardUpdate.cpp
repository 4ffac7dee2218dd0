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

void ShowCounters(const TOceanCensus& census, int fieldSize, const TBoardSurface& surface) {
  surface.ChrononLabel->SetCaption(TCounterCaption("Chrononen", census.Chronon));
  surface.FieldSizeLabel->SetCaption(TCounterCaption("Spielfeld", fieldSize));
  surface.FishLabel->SetCaption(TCounterCaption("Fische", census.Fish));
  surface.SharkLabel->SetCaption(TCounterCaption("Haie", census.Sharks));
}

// Checks the census taken before this update's own advance; the sharks play no part.
void StopOnExtinction(const TOcean& ocean, TBoardSettings& board, const TBoardSurface& surface) {
  if (surface.ExtinctionBox->Checked() && ocean.FishExtinctOrFull()) {
    board.Stopped = true;
    surface.RunItem->SetChecked(false);
  }
}

} // namespace

void ShowBoard(const TBitmap& bitmap, TPaintBox& paintBox, const TBoardGeometry& geometry) {
  paintBox.SetLattice(geometry.Lattice());
  paintBox.Draw(bitmap);
}

std::optional<TOceanCensus> UpdateBoard(TOcean& ocean, TBoardSettings& board, TBitmap* bitmap,
                                        TPaintedBoard& painted, const TBoardSurface& surface) {
  if (!bitmap) return std::nullopt;
  const TBoardGeometry geometry = BoardGeometry(board, ocean.FieldSize(), surface.PaintBox->Width(),
                                                surface.PaintBox->Height());
  SelectBoardPen(bitmap->Canvas, board, geometry);
  // Neither the labels nor the picture depend on whether the counters were wrapped and the
  // layers committed before them: the census is the same before and after the wrap, and each
  // cell's colour depends on nothing but which creature it holds.
  const TOceanCensus census = ocean.BeginUpdate();
  ShowCounters(census, ocean.FieldSize(), surface);
  // Through unsigned like the advance: one below a wrapped chronon is the top of the range.
  board.DrawFrame = std::int32_t(std::uint32_t(census.Chronon) - 1u) % board.StepWidth == 0;
  RepaintBoard(*bitmap, board, ocean, geometry, painted);
  if (board.DrawFrame) ShowBoard(*bitmap, *surface.PaintBox, geometry);
  if (board.StepPending) {
    // The box as the chronon finds it, not as it was at the last change.
    ocean.SetVariant2(surface.Variant2Box->Checked());
    ocean.Advance();
  }
  StopOnExtinction(ocean, board, surface);
  board.StepPending = false;
  return census;
}

std::optional<TOceanCensus> RedrawBoard(TOcean& ocean, const TBoardSettings& board, TBitmap* bitmap,
                                        const TBoardSurface& surface) {
  if (!bitmap) return std::nullopt;
  TBoardSettings painting = board;
  painting.DrawFrame = true;
  const TBoardGeometry geometry = BoardGeometry(board, ocean.FieldSize(), surface.PaintBox->Width(),
                                                surface.PaintBox->Height());
  SelectBoardPen(bitmap->Canvas, painting, geometry);
  const TOceanCensus census = ocean.BeginUpdate();
  ShowCounters(census, ocean.FieldSize(), surface);
  PaintBoard(*bitmap, painting, ocean, geometry);
  ShowBoard(*bitmap, *surface.PaintBox, geometry);
  return census;
}
