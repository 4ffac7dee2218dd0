// Where a form opens: its frame at its position in the screen's own pixels, as on a screen that is
// not scaled, at any scale, and moved in only as far as keeps the whole frame on the screen.
#include "Placement.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A frame as an X window manager draws it: a one-pixel border and a 20-pixel title bar.
constexpr TFrameMargins Openbox{1, 20, 1, 1};
constexpr int FormWidth = 771, FormHeight = 569;

struct TScreenCase {
  const char* Name;
  int ScreenWidth, ScreenHeight; // in pixels
  double Scale;
  TFrameMargins Frame;
  TRect Client; // expected, in the layout's units
  bool Fits = true;
};

void PrintTo(const TScreenCase& c, std::ostream* out) { *out << c.Name; }

class FormPlacement : public testing::TestWithParam<TScreenCase> {};

// The frame in the screen's pixels, as Qt rounds the client area's position to them.
TRect FrameOnScreen(const TRect& client, double scale, const TFrameMargins& frame) {
  const int left = int(std::lround(client.Left * scale));
  const int top = int(std::lround(client.Top * scale));
  return {left - frame.Left, top - frame.Top,
          left + int(std::lround(FormWidth * scale)) + frame.Right,
          top + int(std::lround(FormHeight * scale)) + frame.Bottom};
}

TEST_P(FormPlacement, PutsTheFrameAtItsPixelsAndKeepsItOnTheScreen) {
  const TScreenCase& c = GetParam();
  const TRect area{0, 0, int(c.ScreenWidth / c.Scale), int(c.ScreenHeight / c.Scale)};
  const TRect client = FormClient(241, 47, c.Scale, FormWidth, FormHeight, c.Frame, area);
  EXPECT_EQ(client, c.Client);
  const TRect frame = FrameOnScreen(client, c.Scale, c.Frame);
  EXPECT_GE(frame.Left, 0);
  EXPECT_GE(frame.Top, 0);
  if (!c.Fits) return;
  EXPECT_LE(frame.Right, c.ScreenWidth);
  EXPECT_LE(frame.Bottom, c.ScreenHeight);
}

// At scale 2 on 1920 x 1200 the frame stands 241 pixels from the left as unscaled, and rises just
// far enough to show its bottom border; at 1.5 on 1280 x 1024 it is too wide to stand at 241; one
// larger than the screen keeps its title bar on it.
INSTANTIATE_TEST_SUITE_P(
    Screens, FormPlacement,
    testing::Values(TScreenCase{"Unscaled", 1280, 1024, 1, Openbox, {242, 67, 1013, 636}},
                    TScreenCase{"UnscaledWithoutFrame", 1280, 1024, 1, {}, {241, 47, 1012, 616}},
                    TScreenCase{"UnscaledOnASmallScreen", 800, 600, 1, Openbox, {28, 30, 799, 599}},
                    TScreenCase{"OneAndAHalf", 1920, 1200, 1.5, Openbox, {161, 45, 932, 614}},
                    TScreenCase{"OneAndAHalfTooWide", 1280, 1024, 1.5, Openbox, {81, 45, 852, 614}},
                    TScreenCase{"Double", 1920, 1200, 2, Openbox, {121, 30, 892, 599}},
                    TScreenCase{
                        "DoubleTooSmall", 1280, 1024, 2, Openbox, {1, 10, 772, 579}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FramePlacement, ALargerFrameKeepsItsTitleBarOnTheScreen) {
  EXPECT_EQ(Inside({-30, -40, 970, 760}, {0, 0, 800, 600}), (TRect{0, 0, 1000, 800}));
  EXPECT_EQ(Inside({500, 400, 900, 700}, {0, 0, 800, 600}), (TRect{400, 300, 800, 600}));
}

TEST(FramePlacement, MarginsInLayoutUnitsCoverTheirPixels) {
  EXPECT_EQ(LayoutMargins({1, 20, 1, 5}, 1), (TFrameMargins{1, 20, 1, 5}));
  EXPECT_EQ(LayoutMargins({1, 20, 1, 5}, 1.5), (TFrameMargins{1, 14, 1, 4}));
  EXPECT_EQ(LayoutMargins({1, 20, 1, 5}, 2), (TFrameMargins{1, 10, 1, 3}));
}

} // namespace
