// Where the companion opens: beside the main window whenever a side has room for its frame too,
// shrunk to the roomiest side when none has, over the main window only when even its smallest
// size does not fit there.
#include "CompanionPlace.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// As openbox draws a resizable window: a one-pixel border, a 20-pixel title bar, a 5-pixel handle.
constexpr TFrameMargins Openbox{1, 20, 1, 5};

struct TPlaceCase {
  const char* Name;
  TRect Main, Screen;
  TFrameMargins Frame;
  TRect Expected;
  std::optional<TRect> Other{}; // the other tool window, open already
};

void PrintTo(const TPlaceCase& c, std::ostream* out) { *out << c.Name; }

class CompanionPlacement : public testing::TestWithParam<TPlaceCase> {};

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST_P(CompanionPlacement, CountsTheFrame) {
  const TPlaceCase& c = GetParam();
  const TRect place = CompanionPlace(c.Main, c.Screen, 720, 380, c.Frame, 480, 300, c.Other);
  EXPECT_EQ(place, c.Expected) << place.Left << ", " << place.Top << ", " << place.Right << ", "
                               << place.Bottom;
  EXPECT_EQ(Inside(place, c.Screen), place) << "off the screen";
  if (c.Other) {
    EXPECT_FALSE(Overlap(place, *c.Other)) << "over the other tool window";
  }
}

// 407 free below a main window whose companion needs 380 and its frame of 25: shrunk, not over it.
INSTANTIATE_TEST_SUITE_P(
    Screens, CompanionPlacement,
    testing::Values(
        TPlaceCase{"BelowShrunkByItsFrame",
                   {241, 47, 1014, 617},
                   {0, 0, 1280, 1024},
                   Openbox,
                   {241, 625, 963, 1024}},
        TPlaceCase{"BelowWholeWithoutAFrame",
                   {241, 47, 1014, 617},
                   {0, 0, 1280, 1024},
                   {},
                   {241, 625, 961, 1005}},
        TPlaceCase{
            "Right", {241, 47, 1014, 637}, {0, 0, 1920, 1200}, Openbox, {1022, 47, 1744, 452}},
        TPlaceCase{"BelowWhenTheRightLacksTheBorder",
                   {241, 47, 1014, 637},
                   {0, 0, 1743, 1200},
                   Openbox,
                   {241, 645, 963, 1050}},
        TPlaceCase{"Left", {1000, 47, 1773, 637}, {0, 0, 1920, 1200}, Openbox, {270, 47, 992, 452}},
        TPlaceCase{"OverTheMainWindowBelowItsTitle",
                   {120, 20, 893, 600},
                   {0, 0, 960, 600},
                   Openbox,
                   {238, 60, 960, 465}},
        TPlaceCase{"OverTheMainWindowWhenTheFrameLeavesTooLittle",
                   {241, 47, 1014, 706},
                   {0, 0, 1280, 1024},
                   Openbox,
                   {558, 87, 1280, 492}},
        // A laptop's screen with the drawing tool open beside the main window: no room left
        // beside both, so over the main window, but not over the tool.
        TPlaceCase{"OverTheMainWindowBelowTheOther",
                   {241, 47, 1014, 637},
                   {0, 0, 1366, 768},
                   Openbox,
                   {644, 220, 1366, 625},
                   TRect{1022, 47, 1274, 212}},
        TPlaceCase{"OverTheMainWindowLeftOfTheOther",
                   {241, 20, 1014, 580},
                   {0, 0, 1366, 600},
                   Openbox,
                   {292, 60, 1014, 465},
                   TRect{1022, 20, 1274, 400}},
        // A screen scaled by 2 on 1920 x 1200: the drawing tool went over the main window, and
        // the companion shrinks to the room below it, or left of a taller one.
        TPlaceCase{"OverTheMainWindowShrunkBelowTheOther",
                   {121, 40, 894, 630},
                   {0, 0, 960, 600},
                   Openbox,
                   {238, 253, 960, 600},
                   TRect{710, 80, 960, 245}},
        // A tablet upright, the drawing tool below the main window's left end: the companion
        // beside the tool, below the main window, shrunk to the room there.
        TPlaceCase{"BelowTheMainWindowBesideTheOther",
                   {22, 18, 745, 555},
                   {0, 0, 768, 1024},
                   Openbox,
                   {266, 563, 768, 968},
                   TRect{21, 563, 258, 715}},
        TPlaceCase{"OverTheMainWindowShrunkLeftOfTheOther",
                   {121, 40, 894, 630},
                   {0, 0, 960, 600},
                   Openbox,
                   {0, 80, 702, 485},
                   TRect{710, 80, 960, 400}}),
    [](const auto& info) { return std::string(info.param.Name); });

// From the screen height at which the smallest size and its frame fit below, on every pixel more.
TEST(CompanionPlacement, BesideIsNeverOverTheMainWindow) {
  const TRect main{241, 47, 1014, 617};
  for (int bottom = 617 + 8 + 300 + 25; bottom <= 1100; ++bottom) {
    const TRect screen{0, 0, 1280, bottom};
    const TRect place = CompanionPlace(main, screen, 720, 380, Openbox, 480, 300);
    EXPECT_FALSE(Overlap(place, main)) << "screen " << bottom << " high";
    EXPECT_EQ(Inside(place, screen), place) << "screen " << bottom << " high";
  }
}

} // namespace
