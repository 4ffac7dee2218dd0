// The sizes the board shows at the device pixels a screen gives each of the window's: all of
// nerim-batch's up to 520 at one to one or more, fewer on a page fitted smaller, and never a size
// beyond the largest named whose cells would drop out of the picture.
#include "ShownFieldSize.h"

#include "BoardGeometry.h"
#include "Lattice.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct TScaleCase {
  double DeviceScale;
  std::int32_t Largest;
  const char* Text;
};

class ShownAt : public testing::TestWithParam<TScaleCase> {};

TEST_P(ShownAt, NamesTheLargestSide) {
  EXPECT_EQ(LargestShownFieldSize(GetParam().DeviceScale), GetParam().Largest);
  EXPECT_EQ(LargestShownFieldSizeText(GetParam().DeviceScale), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShownAt,
    testing::Values(
        TScaleCase{1, 520, "das Spielfeld zeigt höchstens 520 × 520 Felder"},
        TScaleCase{2.5, 520, "das Spielfeld zeigt höchstens 520 × 520 Felder"},
        // An upright phone of 375 pixels across at device scale 2.
        TScaleCase{124 / 128.0, 260,
                   "auf diesem Bildschirm zeigt das Spielfeld höchstens 260 × 260 Felder"},
        TScaleCase{0.5, 260,
                   "auf diesem Bildschirm zeigt das Spielfeld höchstens 260 × 260 Felder"},
        // Framed cells of four pixels need half a device pixel each, more than the unframed
        // cells of three below them: the range ends before them.
        TScaleCase{0.45, 104,
                   "auf diesem Bildschirm zeigt das Spielfeld höchstens 104 × 104 Felder"}));

// Every side up to the largest keeps a device pixel of each cell's colour in the board's lattice
// as the page expands it, at scales from a small phone's up.
TEST(ShownFieldSize, EveryCellOfEveryShownSideKeepsADevicePixel) {
  for (const double scale : {0.3, 0.45, 0.5, 0.62, 0.97, 1.0, 1.37}) {
    for (std::int32_t side = 1; side <= LargestShownFieldSize(scale); ++side) {
      const TBoardGeometry board(side, CellSizeForPanelHeight(BoardPanelHeight, side), 569, 550);
      const TLattice lattice = board.Lattice();
      const std::vector<int> axis =
          LatticeAxis(569, lattice.Period, lattice.Separator, lattice.OriginX, scale);
      std::set<int> shown;
      for (const int pixel : axis)
        if (const auto cell = board.CellAt(pixel, board.Offsets().Y + 1);
            cell && board.CellInside(*cell).Left <= pixel && pixel < board.CellInside(*cell).Right)
          shown.insert(cell->I);
      ASSERT_EQ(int(shown.size()), side) << "side " << side << " at " << scale;
    }
  }
}

} // namespace
