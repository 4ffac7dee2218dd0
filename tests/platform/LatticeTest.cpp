// A lattice expanded to a scale factor: every separator one width, every period within one device
// pixel of the others, the whole as long as the scale says, and nothing changed at scale 1.
#include "Lattice.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// How many device pixels each picture pixel covers.
std::vector<int> Widths(const std::vector<int>& axis, int length) {
  std::vector<int> widths(std::size_t(length), 0);
  for (int pixel : axis) ++widths[std::size_t(pixel)];
  return widths;
}

// The device pixel where each period begins, and one past the last.
std::vector<int> PeriodStarts(const std::vector<int>& axis, int period, int origin) {
  std::vector<int> starts;
  for (int device = 0; device < int(axis.size()); ++device)
    if ((axis[std::size_t(device)] - origin) % period == 0 &&
        (device == 0 || axis[std::size_t(device) - 1] != axis[std::size_t(device)]))
      starts.push_back(device);
  return starts;
}

struct TAxisCase {
  double Scale;
  int Line;      // device pixels of a separator
  int MinPeriod; // device pixels of a period, at least
  int MaxPeriod; // and at most
};

class LatticeAxisAtScale : public testing::TestWithParam<TAxisCase> {};

// The board: 72 cells of 7 pixels between 73 one-pixel lines, 505 pixels.
TEST_P(LatticeAxisAtScale, GivesTheBoardsLinesOneWidthAndItsPeriodsAlmostOne) {
  constexpr int Length = 505, Period = 7;
  const TAxisCase c = GetParam();
  const std::vector<int> axis = LatticeAxis(Length, Period, 1, 0, c.Scale);
  EXPECT_EQ(int(axis.size()), int(std::lround(Length * c.Scale)));
  EXPECT_TRUE(std::is_sorted(axis.begin(), axis.end()));
  const std::vector<int> widths = Widths(axis, Length);
  for (int x = 0; x < Length; ++x) {
    if (x % Period == 0)
      EXPECT_EQ(widths[std::size_t(x)], c.Line) << "separator at " << x;
    else
      EXPECT_GE(widths[std::size_t(x)], 1) << "cell pixel " << x << " lost";
  }
  const std::vector<int> starts = PeriodStarts(axis, Period, 0);
  ASSERT_EQ(starts.size(), 73u);
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    EXPECT_EQ(starts[k], int(std::floor(double(k) * Period * c.Scale + 0.5)));
    const int period = starts[k + 1] - starts[k];
    EXPECT_GE(period, c.MinPeriod) << "period " << k;
    EXPECT_LE(period, c.MaxPeriod) << "period " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Lattice, LatticeAxisAtScale,
                         testing::Values(TAxisCase{1, 1, 7, 7}, TAxisCase{1.25, 1, 8, 9},
                                         TAxisCase{1.5, 2, 10, 11}, TAxisCase{2, 2, 14, 14}),
                         [](const testing::TestParamInfo<TAxisCase>& info) {
                           return "Scale" + std::to_string(int(info.param.Scale * 100));
                         });

TEST(Lattice, AtScaleOneEveryPixelIsItself) {
  const std::vector<int> axis = LatticeAxis(569, 7, 1, 32, 1);
  std::vector<int> itself(569);
  for (int x = 0; x < 569; ++x) itself[std::size_t(x)] = x;
  EXPECT_EQ(axis, itself);
}

// A board in the middle of a larger box: its lines begin at the origin, and the margins on both
// sides follow the same pattern, so every line of the board has one width.
TEST(Lattice, AnOriginShiftsTheSeparators) {
  const std::vector<int> axis = LatticeAxis(569, 7, 1, 32, 1.5);
  EXPECT_EQ(axis.size(), 854u);
  const std::vector<int> widths = Widths(axis, 569);
  for (int line = 32; line <= 32 + 72 * 7; line += 7) {
    EXPECT_EQ(widths[std::size_t(line)], 2) << "line at " << line;
    EXPECT_EQ(axis[std::size_t(std::floor(line * 1.5 + 0.5))], line);
  }
}

// Periods of 10 pixels with 2-pixel separators at 1.5: 15 device pixels each, 3 of them the
// separator's, the cell's 8 pixels sharing the other 12.
TEST(Lattice, WiderSeparatorsKeepTheirShareOfThePeriod) {
  const std::vector<int> widths = Widths(LatticeAxis(30, 10, 2, 0, 1.5), 30);
  for (int period = 0; period < 3; ++period) {
    const auto begin = widths.begin() + 10 * period;
    EXPECT_EQ(begin[0] + begin[1], 3) << "period " << period;
    EXPECT_EQ(std::accumulate(begin, begin + 10, 0), 15) << "period " << period;
    EXPECT_EQ(*std::min_element(begin + 2, begin + 10), 1);
    EXPECT_EQ(*std::max_element(begin + 2, begin + 10), 2);
  }
}

// A 7 x 4 picture, a lattice of period 3 from the origin, shown at 1.5: periods of 5, 4 and the
// rest of 5 device pixels, each separator 2 wide.
TEST(LatticeExpansion, ExpandsEveryDevicePixelFromItsPicturePixel) {
  constexpr int Width = 7, Height = 4;
  std::vector<TPixel> picture(Width * Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) picture[std::size_t(y * Width + x)] = TPixel(10 * y + x);
  const TLatticeExpansion expansion(Width, Height, {3, 1, 0, 0}, 1.5);
  ASSERT_EQ(expansion.Width(), 11);
  ASSERT_EQ(expansion.Height(), 6);
  std::vector<TPixel> device(11 * 6, 0xDEAD);
  expansion.Expand(picture.data(), Width, device.data(), 11, {0, 0, 11, 6});
  const std::vector<int> columns = LatticeAxis(Width, 3, 1, 0, 1.5);
  const std::vector<int> rows = LatticeAxis(Height, 3, 1, 0, 1.5);
  EXPECT_EQ(columns, (std::vector<int>{0, 0, 1, 2, 2, 3, 3, 4, 5, 6, 6}));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 11; ++x)
      EXPECT_EQ(device[std::size_t(y * 11 + x)],
                TPixel(10 * rows[std::size_t(y)] + columns[std::size_t(x)]))
          << x << ", " << y;
}

TEST(LatticeExpansion, WritesOnlyTheDeviceAreaOfAPictureArea) {
  const TLatticeExpansion expansion(7, 4, {3, 1, 0, 0}, 1.5);
  const TRect area = expansion.DeviceArea({3, 1, 5, 2});
  EXPECT_EQ(area, (TRect{5, 2, 8, 3}));
  std::vector<TPixel> picture(7 * 4, 1);
  std::vector<TPixel> device(11 * 6, 0);
  expansion.Expand(picture.data(), 7, device.data(), 11, area);
  EXPECT_EQ(std::count(device.begin(), device.end(), 1u), 3);
  for (int x = 5; x < 8; ++x) EXPECT_EQ(device[std::size_t(2 * 11 + x)], 1u);
}

// A kept expansion is made anew exactly when the picture's size, the lattice or the scale changes,
// or after it was forgotten; each new one is the expansion for what it was asked.
TEST(KeptExpansion, IsMadeAnewOnlyWhenWhatItIsForChanges) {
  TKeptExpansion kept;
  const TLattice lattice{3, 1, 0, 0};
  EXPECT_TRUE(kept.Fit(7, 4, lattice, 1.5));
  EXPECT_FALSE(kept.Fit(7, 4, lattice, 1.5));
  EXPECT_TRUE(kept.Fit(8, 4, lattice, 1.5));
  EXPECT_TRUE(kept.Fit(8, 5, lattice, 1.5));
  EXPECT_TRUE(kept.Fit(8, 5, {3, 1, 1, 0}, 1.5));
  EXPECT_TRUE(kept.Fit(8, 5, {3, 1, 1, 0}, 1.25));
  EXPECT_FALSE(kept.Fit(8, 5, {3, 1, 1, 0}, 1.25));
  EXPECT_EQ(kept.Expansion().Width(), 10);
  EXPECT_EQ(kept.Expansion().Height(), 6);
  kept.Forget();
  EXPECT_TRUE(kept.Fit(8, 5, {3, 1, 1, 0}, 1.25));
}

} // namespace
