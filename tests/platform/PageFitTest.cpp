// The window fitted into views from a small phone to 4K, in either orientation and in a frame of
// a course page: seen whole, centred across at the top, as large as the margin allows; and a
// window kept in view.
#include "PageFit.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The window's client area with its menu bar and border, as the page shows it.
constexpr int FramedWidth = 773, FramedHeight = 575;

struct TViewCase {
  const char* Name;
  TRect View;
};

class FitIntoViewOf : public testing::TestWithParam<TViewCase> {};

void ExpectFitted(const TRect& view, double ratio) {
  const TPageFit fit = FitIntoView(view, FramedWidth, FramedHeight, ratio);
  const double s = fit.Scale;
  const double left = fit.Left * s, top = fit.Top * s;
  const double right = (fit.Left + FramedWidth) * s, bottom = (fit.Top + FramedHeight) * s;
  EXPECT_GE(left, view.Left);
  EXPECT_GE(top, view.Top);
  EXPECT_LE(right, view.Right);
  EXPECT_LE(bottom, view.Bottom);
  // A whole number of a browser's places (64ths of a device pixel) to each of the window's pixels.
  EXPECT_DOUBLE_EQ(s * ratio * 64, std::round(s * ratio * 64));
  // No more than the widest margin is left on the side that limits the scale, and what that
  // rounding gives away.
  const double spareWidth = (view.Right - view.Left) - FramedWidth * s;
  const double spareHeight = (view.Bottom - view.Top) - FramedHeight * s;
  EXPECT_LE(std::min(spareWidth, spareHeight), 32.0 + FramedWidth / (64 * ratio)) << s;
  EXPECT_NEAR(left - view.Left, view.Right - right, 2 * s + 1);
  // At the top, within the margin, leaving any room there is below.
  EXPECT_LE(top - view.Top, 16 + 2 * s);
  // The view in the window's pixels is what the page shows of it, rounded inwards.
  EXPECT_GE(fit.View.Left * s, view.Left - 1e-9);
  EXPECT_LE(fit.View.Right * s, view.Right + 1e-9);
  EXPECT_GT((fit.View.Right + 1) * s, view.Right);
  EXPECT_GT((fit.View.Bottom + 1) * s, view.Bottom);
}

TEST_P(FitIntoViewOf, ShowsTheWholeWindowCentredAtTheTopAndAsLargeAsFits) {
  for (const double ratio : {1.0, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    ExpectFitted(GetParam().View, ratio);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FitIntoViewOf,
                         testing::Values(TViewCase{"SmallPhone", {0, 0, 320, 568}},
                                         TViewCase{"Phone", {0, 0, 375, 667}},
                                         TViewCase{"PhoneTurned", {0, 0, 667, 375}},
                                         TViewCase{"Tablet", {0, 0, 768, 1024}},
                                         TViewCase{"Laptop", {0, 0, 1366, 768}},
                                         TViewCase{"Projector", {0, 0, 1920, 1080}},
                                         TViewCase{"FourK", {0, 0, 3840, 2160}},
                                         TViewCase{"CourseFrame", {0, 0, 800, 600}},
                                         TViewCase{"Scrolled", {40, 300, 1320, 1100}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FitIntoView, ScalesUpOnALargeScreenAndDownOnASmallOne) {
  EXPECT_GT(FitIntoView({0, 0, 3840, 2160}, FramedWidth, FramedHeight).Scale, 3.5);
  EXPECT_LT(FitIntoView({0, 0, 375, 667}, FramedWidth, FramedHeight).Scale, 0.5);
  // The height limits a wide screen; the width a tall one.
  EXPECT_NEAR(FitIntoView({0, 0, 1920, 1080}, FramedWidth, FramedHeight).Scale,
              (1080 - 32.0) / FramedHeight, 1.0 / 64);
  EXPECT_NEAR(FitIntoView({0, 0, 768, 1024}, FramedWidth, FramedHeight).Scale,
              (768 - 32.0) / FramedWidth, 1.0 / 64);
}

TEST(FitIntoView, KeepsAPositiveScaleForAViewOfNothing) {
  EXPECT_GT(FitIntoView({0, 0, 0, 0}, FramedWidth, FramedHeight).Scale, 0);
  EXPECT_GT(FitIntoView({0, 0, 3, 3}, FramedWidth, FramedHeight).Scale, 0);
}

// A content that needs one device pixel to each of the window's: a course frame of 800 × 600 gives
// it up its margin and shows the window whole at that; an upright phone cannot, and shows the
// window from the page's origin, to be scrolled; a large screen needs nothing given up.
TEST(FitIntoView, NeverShowsTheWindowBelowTheScaleItsContentNeeds) {
  const TPageFit frame = FitIntoView({0, 0, 800, 600}, FramedWidth, FramedHeight, 1);
  EXPECT_LT(frame.Scale, 1);
  const TPageFit kept = FitIntoView({0, 0, 800, 600}, FramedWidth, FramedHeight, 1, 1);
  EXPECT_EQ(kept.Scale, 1);
  EXPECT_GE(kept.Left, 0);
  EXPECT_LE(kept.Left + FramedWidth, 800);
  EXPECT_GE(kept.Top, 0);
  EXPECT_LE(kept.Top + FramedHeight, 600);
  EXPECT_GE(LargestDeviceScaleInView({0, 0, 800, 600}, FramedWidth, FramedHeight, 1), 1);

  const TPageFit phone = FitIntoView({0, 0, 375, 667}, FramedWidth, FramedHeight, 2, 1);
  EXPECT_EQ(phone.Scale * 2, 1);
  EXPECT_EQ(phone.Left, 0);
  EXPECT_EQ(phone.Top, 0);
  EXPECT_EQ(LargestDeviceScaleInView({0, 0, 375, 667}, FramedWidth, FramedHeight, 2), 62 / 64.0);

  const TPageFit laptop = FitIntoView({0, 0, 1366, 768}, FramedWidth, FramedHeight, 1, 1);
  EXPECT_EQ(laptop.Scale, FitIntoView({0, 0, 1366, 768}, FramedWidth, FramedHeight, 1).Scale);
  EXPECT_EQ(laptop.Top, FitIntoView({0, 0, 1366, 768}, FramedWidth, FramedHeight, 1).Top);
}

struct TKeepCase {
  const char* Name;
  TRect Frame;
  TRect Kept;
};

class KeptInViewOf : public testing::TestWithParam<TKeepCase> {};

TEST_P(KeptInViewOf, MovesTheFrameInsideAndNoLargerThanTheView) {
  EXPECT_EQ(KeptInView(GetParam().Frame, {0, 0, 800, 1400}), GetParam().Kept);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, KeptInViewOf,
    testing::Values(TKeepCase{"Inside", {10, 600, 730, 980}, {10, 600, 730, 980}},
                    TKeepCase{"OffTheLeft", {-345, 40, 375, 420}, {0, 40, 720, 420}},
                    TKeepCase{"BelowTheView", {50, 1300, 770, 1680}, {50, 1020, 770, 1400}},
                    TKeepCase{"AboveAndRight", {500, -30, 1220, 350}, {80, 0, 800, 380}},
                    TKeepCase{"WiderThanTheView", {-100, 10, 1000, 390}, {0, 10, 800, 390}},
                    TKeepCase{"LargerThanTheView", {-5, -5, 900, 2000}, {0, 0, 800, 1400}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
