// Where the companion opens: beside the main window where the screen has room, else over it, and
// always whole on the screen, however small, as on a phone, where it takes the whole screen.
#include "CompanionPlace.h"

#include <gtest/gtest.h>

namespace {

struct TPlaceCase {
  const char* Name;
  TRect Main;
  TRect Screen;
  TRect Expected;
};

class CompanionPlaceOn : public testing::TestWithParam<TPlaceCase> {};

TEST_P(CompanionPlaceOn, PutsTheCompanionWholeOnTheScreen) {
  const TPlaceCase& c = GetParam();
  const TRect place = CompanionPlace(c.Main, c.Screen, 720, 380, 480, 300);
  EXPECT_EQ(place, c.Expected);
  EXPECT_GE(place.Left, c.Screen.Left);
  EXPECT_GE(place.Top, c.Screen.Top);
  EXPECT_LE(place.Right, c.Screen.Right);
  EXPECT_LE(place.Bottom, c.Screen.Bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CompanionPlaceOn,
    testing::Values(
        // Room on the right.
        TPlaceCase{"Wide", {100, 100, 873, 675}, {0, 0, 1920, 1080}, {881, 100, 1601, 480}},
        // Room below only, as a phone held upright gives it in the window's pixels.
        TPlaceCase{"Tall", {9, 9, 782, 584}, {0, 0, 791, 1420}, {9, 592, 729, 972}},
        // No side with room for the smallest: over the window, at the screen's right edge.
        TPlaceCase{"Filled", {16, 16, 789, 591}, {0, 0, 805, 607}, {85, 56, 805, 436}},
        // A screen narrower than the companion: the whole width, not left of the screen.
        TPlaceCase{"Narrow", {0, 0, 375, 667}, {0, 0, 375, 667}, {0, 40, 375, 420}},
        TPlaceCase{"Tiny", {0, 0, 300, 200}, {0, 0, 320, 240}, {0, 0, 320, 240}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
