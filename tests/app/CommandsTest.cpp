// The commands with the real widgets and keys: runs started and stopped, the stop guard, and the
// caption and check marks on every path out of a run.
#include "FormFixture.h"

#include <QAction>
#include <QTest>
#include <QTimer>

namespace {

class Commands : public FormTest {
protected:
  void ExpectIdle() {
    EXPECT_TRUE(fnerim->Board.Stopped);
    EXPECT_EQ(Form->Button1->Caption(), "Simulation (F2)");
    EXPECT_FALSE(Form->M15->Checked());
  }
  // Starts a run with F2; the keys queued before arrive inside its first pass.
  void RunWithQueuedKeys(std::initializer_list<int> keys) {
    for (int key : keys) QueueKey(key);
    PressKey(Qt::Key_F2);
  }
};

TEST_F(Commands, F2StartsARunAndF2StopsItAfterItsPass) {
  ShowForm();
  RunWithQueuedKeys({Qt::Key_F2});
  EXPECT_EQ(Form->Ocean.Chronon(), 2) << "exactly one pass";
  ExpectIdle();
}

TEST_F(Commands, ARunAdvancesUntilStoppedAndShowsStopWhileRunning) {
  ShowForm();
  std::string captionDuringRun;
  bool checkedDuringRun = false;
  int passesSeen = 0;
  // A timer stands in for the user: it runs inside the loop's dispatch.
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    captionDuringRun = Form->Button1->Caption();
    checkedDuringRun = Form->M15->Checked();
    if (++passesSeen == 5) {
      QueueKey(Qt::Key_F2);
      probe.stop();
    }
  });
  probe.start(1);
  PressKey(Qt::Key_F2);
  EXPECT_EQ(captionDuringRun, "Stop (F2)");
  EXPECT_TRUE(checkedDuringRun);
  EXPECT_GE(Form->Ocean.Chronon(), 6);
  ExpectIdle();
}

TEST_F(Commands, GuardedCommandsDuringARunOnlyStopIt) {
  ShowForm();
  const struct {
    const char* What;
    TMenuItem* Item;
  } commands[] = {{"single step", Form->M4}, {"new start", Form->M14}, {"clear", Form->M11}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.What);
    const int before = Form->Ocean.Chronon();
    QTimer::singleShot(0, [&] { command.Item->Action()->trigger(); });
    PressKey(Qt::Key_F2);
    EXPECT_EQ(Form->Ocean.Chronon(), before + 1)
        << "one pass, then neither step, seeding nor clearing";
    EXPECT_NE(Form->Ocean.Census().Fish, 0);
    ExpectIdle();
  }
}

TEST_F(Commands, SpaceDuringARunOnlyStopsItAndTheNextSpaceSteps) {
  ShowForm();
  RunWithQueuedKeys({Qt::Key_Space});
  EXPECT_EQ(Form->Ocean.Chronon(), 2);
  ExpectIdle();
  PressKey(Qt::Key_Space);
  EXPECT_EQ(Form->Ocean.Chronon(), 3);
}

TEST_F(Commands, GridLinesSwitchDuringARunAndTheRunGoesOn) {
  ShowForm();
  int passes = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (++passes == 2) {
      Form->M18->Action()->trigger();
      EXPECT_FALSE(fnerim->Board.Stopped) << "the run goes on";
    }
    if (passes == 4) QueueKey(Qt::Key_F2);
  });
  probe.start(1);
  PressKey(Qt::Key_F2);
  EXPECT_FALSE(fnerim->Board.GridLines);
  EXPECT_FALSE(Form->M18->Checked());
  EXPECT_EQ(Form->BoardBitmap->Pixel(32, 23), 0xFFFFFFu) << "lines drawn white";
  EXPECT_GT(Form->Ocean.Chronon(), 3);
  ExpectIdle();
}

TEST_F(Commands, ARunOnAnEmptyOceanStopsAfterOnePass) {
  ShowForm();
  Form->M11->Click();
  EXPECT_EQ(CounterLabels(),
            (std::vector<std::string>{"Chrononen 1", "Spielfeld 72", "Fische 0", "Haie 0"}));
  PressKey(Qt::Key_F2);
  EXPECT_EQ(Form->Ocean.Chronon(), 2);
  ExpectIdle();
}

TEST_F(Commands, TwoStartsInOneDispatchNestARunInsideTheStoppingOne) {
  ShowForm();
  // The first F2 starts run A; in its dispatch the second stops A, the third starts run B inside
  // it, and B's own dispatch meets the fourth. Each run makes one pass.
  RunWithQueuedKeys({Qt::Key_F2, Qt::Key_F2, Qt::Key_F2});
  EXPECT_EQ(Form->Ocean.Chronon(), 3);
  ExpectIdle();
}

TEST_F(Commands, ABurstOfStartsNestsOnlyAFewRunLoopsDeep) {
  ShowForm();
  Form->C3->SetChecked(false); // no extinction stop may upset the count of starts and stops
  int deepest = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout,
                   [&] { deepest = std::max(deepest, Form->RunNesting()); });
  probe.start(0);
  // An even number of presses: the burst ends with the run stopped.
  for (int press = 1; press < 2000; ++press) QueueKey(Qt::Key_F2);
  PressKey(Qt::Key_F2);
  EXPECT_GE(deepest, 2) << "a start while stopping still nests";
  EXPECT_LE(deepest, 8);
  EXPECT_EQ(Form->RunNesting(), 0);
  EXPECT_EQ(Form->Ocean.Chronon(), 1 + deepest) << "one pass in each nested loop";
  ExpectIdle();
}

TEST_F(Commands, NewStartReseedsAndShowsChrononOne) {
  ShowForm();
  PressKey(Qt::Key_Space);
  PressKey(Qt::Key_Space);
  TypeInto(Form->Edit3, "10");
  Form->Button3->SetFocus();
  QTest::mouseClick(static_cast<QWidget*>(Form->Button3->Handle()), Qt::LeftButton);
  EXPECT_EQ(CounterLabels(),
            (std::vector<std::string>{"Chrononen 1", "Spielfeld 72", "Fische 518", "Haie 155"}));
  EXPECT_EQ(Form->Ocean.Chronon(), 1);
}

} // namespace
