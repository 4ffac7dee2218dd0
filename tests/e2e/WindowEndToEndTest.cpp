// The built program on a virtual display: the window's size and colours, the first picture of the
// seeded ocean, and the way out with Esc.
#include "NerimWindow.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class WindowEndToEnd : public ::testing::Test {
protected:
  void SetUp() override { Session.StartProgram(NERIM_PROGRAM, "Nerim-Simulation"); }

  // The first picture may take a moment after the window is mapped.
  TScreenshot SettledShot() {
    // The lambda overwrites this variable, so the picture handed back is the last one counted.
    TScreenshot shot = Session.Screenshot();
    WaitUntil(
        [&] {
          shot = Session.Screenshot();
          // A board without creatures counts all 72 * 72 = 5184 cells as water, so a smaller count
          // means that creatures have been drawn.
          return CountCells(shot, MenuBarHeight(shot)).Water < 72 * 72;
        },
        10s);
    return shot;
  }

  void ExpectCleanExitOnEscape() {
    Session.PressKey("Escape");
    // An optional without a value is unequal to 0, so nothing but a reported exit code of 0
    // passes.
    EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
  }

  TDesktopSession Session;
};

TEST_F(WindowEndToEnd, ClientAreaAndControlColumnHaveTheirSizeAndColour) {
  const TScreenshot shot = SettledShot();
  const int menuBar = MenuBarHeight(shot);
  EXPECT_GT(menuBar, 10);
  EXPECT_EQ(shot.Width(), 771);
  EXPECT_EQ(shot.Height() - menuBar, 550);
  // The client area has rows 0 to 549 below the menu bar, so these are its first row, one near it
  // and its last.
  for (int y : {menuBar, menuBar + 5, menuBar + 549}) {
    EXPECT_EQ(shot.At(569, y), ControlColumnGrey) << "y " << y;
    EXPECT_EQ(shot.At(770, y), ControlColumnGrey) << "y " << y;
    EXPECT_EQ(shot.At(568, y), Water) << "the board panel ends at x 568, y " << y;
  }
  ExpectCleanExitOnEscape();
}

TEST_F(WindowEndToEnd, FirstPictureShowsTheSeededOceanWithGreyLines) {
  const TScreenshot shot = SettledShot();
  shot.SavePng(std::string(NERIM_ARTIFACTS) + "/first-picture.png");
  const int top = MenuBarHeight(shot);
  const TCellCensus census = CountCells(shot, top);
  EXPECT_EQ(census.Fish, 2592);
  EXPECT_EQ(census.Sharks, 155);
  EXPECT_EQ(census.Water, 72 * 72 - 2592 - 155);
  EXPECT_EQ(census.Other, 0);
  for (int k : {0, 1, 36, 72}) {
    // 72 cells of 7 pixels need 73 lines, from x 32 for k = 0 to x 536 for k = 72; the margin
    // checks below take the pixels just outside, 31 and 537.
    EXPECT_EQ(shot.At(32 + k * 7, top + 200), GridGrey) << "vertical line " << k;
    EXPECT_EQ(shot.At(200, top + 23 + k * 7), GridGrey) << "horizontal line " << k;
  }
  EXPECT_EQ(shot.At(31, top + 200), Water) << "left margin";
  EXPECT_EQ(shot.At(537, top + 200), Water) << "right margin";
  ExpectCleanExitOnEscape();
}

} // namespace
