// The commands on the real program: a run started and stopped with F2, single steps with Space,
// the ocean cleared from the menu, and the way out during a run.
#include "NerimWindow.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class CommandsEndToEnd : public ::testing::Test {
protected:
  // The window can show before the creatures do, so each test begins only once fewer than all 72 *
  // 72 = 5184 cells are water.
  void SetUp() override {
    Session.StartProgram(NERIM_PROGRAM, "Nerim-Simulation");
    WaitUntil([&] { return CountCells(Shot(), MenuBar).Water < 72 * 72; }, 10s);
  }

  // Each picture measures the menu bar anew and keeps its height in MenuBar, which the cell
  // functions and the menu click need to find their places.
  TScreenshot Shot() {
    TScreenshot shot = Session.Screenshot();
    MenuBar = MenuBarHeight(shot);
    return shot;
  }

  std::vector<TRgb> Board() { return CellColours(Shot(), MenuBar); }

  // Waits until the board differs from the given picture.
  bool BoardChangesFrom(const std::vector<TRgb>& before) {
    return WaitUntil([&] { return Board() != before; }, 10s);
  }

  TDesktopSession Session;
  int MenuBar = 0;
};

TEST_F(CommandsEndToEnd, RunStepClearAndEnd) {
  const std::vector<TRgb> seeded = Board();
  Session.PressKey("F2");
  std::this_thread::sleep_for(500ms);
  Session.PressKey("F2");
  ASSERT_TRUE(BoardChangesFrom(seeded)) << "the run moved the creatures";
  // A last repaint of the run may still be on its way to the screen; the picture taken next must
  // be the final one, as it is compared with a later one.
  std::this_thread::sleep_for(300ms);
  const std::vector<TRgb> stopped = Board();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(Board(), stopped) << "the run has ended";

  Session.PressKey("space");
  Session.PressKey("space");
  EXPECT_TRUE(BoardChangesFrom(stopped)) << "the second step shows the first one's chronon";

  const TScreenshot beforeMenu = Shot();
  // The picture gives the item's horizontal place, half the bar's height the vertical one. The
  // pause below lets the menu open before the arrow keys walk down it.
  Session.ClickAt(MenuBarItemX(beforeMenu, MenuBar, 1), MenuBar / 2); // "Steuerung"
  std::this_thread::sleep_for(300ms);
  for (const char* key : {"Down", "Down", "Down", "Return"}) Session.PressKey(key);
  ASSERT_TRUE(WaitUntil([&] { return CountCells(Shot(), MenuBar).Water == 72 * 72; }, 10s));
  const TScreenshot cleared = Shot();
  cleared.SavePng(std::string(NERIM_ARTIFACTS) + "/cleared.png");
  const TCellCensus census = CountCells(cleared, MenuBar);
  EXPECT_EQ(census.Fish, 0);
  EXPECT_EQ(census.Sharks, 0);

  Session.PressKey("Escape");
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

// WaitForExit reports a death by signal as 128 plus the signal's number, so a crash on the way out
// cannot pass for exit code 0.
TEST_F(CommandsEndToEnd, EscapeDuringARunEndsTheProgramWithExitCodeZero) {
  Session.PressKey("F2");
  std::this_thread::sleep_for(300ms);
  Session.Screenshot().SavePng(std::string(NERIM_ARTIFACTS) + "/running.png");
  Session.PressKey("Escape");
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

} // namespace
