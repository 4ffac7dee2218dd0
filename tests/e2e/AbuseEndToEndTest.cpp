// The real program under abuse: F2 held down with the X server's key repeat, a close while the
// delay's error box is open during a run, and a close during a run that paints only every
// thousandth chronon. No crash, the window tells the truth about the run, and the exit code is 0.
#include "RunLooks.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class AbuseEndToEnd : public ::testing::Test {
protected:
  void TypeInto(TRegion field, std::initializer_list<const char*> keys) {
    Screen.ClickOn(field);
    Session.PressKey("ctrl+a");
    for (const char* key : keys) Session.PressKey(key);
  }

  bool StillRunning() { return !Session.WaitForExit(0ms).has_value(); }

  static TDesktopSession& Started(TDesktopSession& session) {
    session.StartProgram(NERIM_PROGRAM, "Nerim-Simulation");
    return session;
  }

  TDesktopSession Session;
  TRunScreen Screen{Started(Session)};
};

TEST_F(AbuseEndToEnd, F2HeldThreeSecondsLeavesCaptionAndCheckMarkAgreeingWithTheRun) {
  const TRunLooks looks = LearnRunLooks(Session, Screen);
  Session.HoldKey("F2", 3s); // dozens of repeats, each a start or a stop
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(StillRunning());
  const bool running = Screen.CountersChange();
  EXPECT_EQ(Screen.Look(RunButton(Screen.ClientTop())),
            running ? looks.RunningButton : looks.IdleButton)
      << (running ? "a run goes on" : "no run goes on");
  EXPECT_EQ(Screen.RunMenuItemLook(), running ? looks.CheckedItem : looks.UncheckedItem);
  Session.PressKey("Escape");
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

// A window blocked by a modal box refuses the close box, as on every desktop: nothing happens
// until the box is closed, then the run goes on, and the next close ends the program.
TEST_F(AbuseEndToEnd, CloseWhileTheDelayErrorBoxIsOpenIsRefusedAndTheNextCloseEndsTheProgram) {
  Session.PressKey("F2");
  ASSERT_TRUE(Screen.CountersChange());
  Screen.ClickOn(DelayField(Screen.ClientTop()));
  Session.PressKey("End");
  Session.PressKey("x");
  std::string box;
  ASSERT_TRUE(WaitUntil([&] { return !(box = Session.FindOtherWindow("Nerim")).empty(); }, 10s));
  Session.CloseWindow();
  EXPECT_FALSE(Screen.CountersChange()) << "the run waits for the box";
  EXPECT_TRUE(StillRunning());
  EXPECT_EQ(Session.FindOtherWindow("Nerim"), box) << "the box is still open";
  Session.PressKeyIn(box, "Return");
  EXPECT_TRUE(Screen.CountersChange()) << "the run goes on once the box is closed";
  Session.CloseWindow();
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

TEST_F(AbuseEndToEnd, CloseDuringARunThatPaintsEveryThousandthChrononEndsTheProgram) {
  const TRegion field = DrawingIntervalField(Screen.ClientTop());
  const TLook one = Screen.Look(field);
  TypeInto(field, {"1", "0", "0", "0"});
  ASSERT_TRUE(WaitUntil([&] { return Screen.Look(field) != one; }, 5s)) << "the field took it";
  Session.PressKey("F2");
  ASSERT_TRUE(Screen.CountersChange());
  Session.CloseWindow();
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

} // namespace
