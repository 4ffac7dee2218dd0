// A run that paints only every hundredth chronon, stopped with F2. The stop comes within the
// pass whose census the counters show: a single step afterwards shows the one chronon that this
// pass computed, and the screen then shows exactly the census that the counters show, on the
// board and in the labels alike.
#include "CounterReading.h"
#include "NerimWindow.h"
#include "RunLooks.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class StopEndToEnd : public testing::Test {
protected:
  StopEndToEnd() {
    Session.StartProgram(NERIM_PROGRAM, "Nerim-Simulation");
    Screen.emplace(Session);
  }

  int Top() const { return Screen->ClientTop(); }

  void SetDrawingInterval(std::initializer_list<const char*> keys) {
    const TRegion field = DrawingIntervalField(Top());
    const TLook before = Screen->Look(field);
    Screen->ClickOn(field);
    Session.PressKey("ctrl+a");
    for (const char* key : keys) Session.PressKey(key);
    ASSERT_TRUE(WaitUntil([&] { return Screen->Look(field) != before; }, 5s));
  }

  // Once the counters keep still.
  TScreenshot SettledShot() {
    TScreenshot shot = Session.Screenshot();
    WaitUntil(
        [&] {
          const TScreenshot previous = shot;
          shot = Session.Screenshot();
          return Crop(shot, CounterLabels(Top())) == Crop(previous, CounterLabels(Top()));
        },
        5s);
    return shot;
  }

  std::optional<int> Read(const TScreenshot& shot, int labelTop, const char* name) const {
    return ReadCounter(shot, Top(), labelTop, name);
  }

  TDesktopSession Session;
  std::optional<TRunScreen> Screen;
};

TEST_F(StopEndToEnd, ARunAtDrawingIntervalHundredStopsWithinThePassItShows) {
  SetDrawingInterval({"1", "0", "0"});
  Session.PressKey("F2");
  ASSERT_TRUE(Screen->CountersChange());
  Session.PressKey("F2");
  const TScreenshot stopped = SettledShot();
  const std::optional<int> chronon = Read(stopped, ChrononLabelTop, "Chrononen");
  ASSERT_TRUE(chronon.has_value()) << "the chronon counter shows a number";
  EXPECT_GT(*chronon, 100);
  EXPECT_TRUE(Read(stopped, FishLabelTop, "Fische").has_value());
  EXPECT_TRUE(Read(stopped, SharkLabelTop, "Haie").has_value());

  SetDrawingInterval({"1"});
  const TLook counters = Screen->Look(CounterLabels(Top()));
  Session.PressKey("space");
  ASSERT_TRUE(WaitUntil([&] { return Screen->Look(CounterLabels(Top())) != counters; }, 5s));
  const TScreenshot stepped = SettledShot();
  EXPECT_EQ(Read(stepped, ChrononLabelTop, "Chrononen"), std::optional<int>(*chronon + 1));
  const TCellCensus census = CountCells(stepped, Top());
  EXPECT_EQ(census.Other, 0);
  EXPECT_EQ(Read(stepped, FishLabelTop, "Fische"), std::optional<int>(census.Fish));
  EXPECT_EQ(Read(stepped, SharkLabelTop, "Haie"), std::optional<int>(census.Sharks));

  Session.PressKey("Escape");
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

} // namespace
