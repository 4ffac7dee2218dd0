// The paint box on a screen scaled by 1.5: a lattice is expanded by it, each separator two device
// pixels wide and each cell the rest of its period; a picture that is no lattice keeps one device
// pixel per bitmap pixel. Either way every device pixel is one of the bitmap's, nothing blended.
#include "WidgetProbe.h"

namespace {

constexpr int Side = 7;

TColor ColorAt(int x, int y, int variant) {
  return TColor(0x102030 + 0x0A0B00 * y + 0x0A * x + variant);
}

// A 7 x 7 picture of a different colour at every pixel.
std::unique_ptr<TBitmap> Picture() {
  auto picture = std::make_unique<TBitmap>();
  picture->SetWidth(Side);
  picture->SetHeight(Side);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) picture->ScanLine(y)[x] = PixelOf(ColorAt(x, y, 0));
  return picture;
}

struct TScaledCase {
  const char* Name;
  TLattice Lattice;
  std::vector<int> Shown; // the bitmap pixel of each device pixel along either axis
};
void PrintTo(const TScaledCase& c, std::ostream* out) { *out << c.Name; }

class ScaledPaintBox : public FormTest, public testing::WithParamInterface<TScaledCase> {
protected:
  // Device pixels that differ from the bitmap pixel the case expects, or from the box's parent
  // beyond the picture.
  int Mismatches(const TBitmap& picture) const {
    const QImage screen = OnScreen(*Form->Box);
    const std::vector<int>& shown = GetParam().Shown;
    int mismatches = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inside = x < int(shown.size()) && y < int(shown.size());
        const TColor expected =
            inside ? picture.Pixel(shown[std::size_t(x)], shown[std::size_t(y)]) : BoardColor;
        mismatches += screen.pixelColor(x, y) != ScreenColor(expected);
      }
    return mismatches;
  }
};

TEST_P(ScaledPaintBox, ShowsEveryDevicePixelAsTheBitmapPixelItBelongsTo) {
  ASSERT_EQ(Form->Box->Handle()->devicePixelRatioF(), 1.5);
  ASSERT_EQ(OnScreen(*Form->Box).devicePixelRatio(), 1.5);
  Form->Box->SetLattice(GetParam().Lattice);
  auto picture = Picture();
  Form->Box->Draw(*picture);
  EXPECT_EQ(Mismatches(*picture), 0);
  // A later draw brings only what changed.
  picture->ScanLine(4)[4] = PixelOf(ColorAt(4, 4, 1));
  picture->ScanLine(1)[5] = PixelOf(ColorAt(5, 1, 1));
  Form->Box->Draw(*picture);
  EXPECT_EQ(Mismatches(*picture), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PaintBox, ScaledPaintBox,
    testing::Values(
        // Periods of 3 at 1.5: 5, 4 and 5 device pixels, starting at 0, 5 and 9 (round(4.5) = 5);
        // each separator 2 wide, each cell's two pixels sharing the rest.
        TScaledCase{"Lattice", {3, 1, 0, 0}, {0, 0, 1, 2, 2, 3, 3, 4, 5, 6, 6}},
        TScaledCase{"NoLattice", {}, {0, 1, 2, 3, 4, 5, 6}}),
    [](const testing::TestParamInfo<TScaledCase>& info) { return std::string(info.param.Name); });

} // namespace
