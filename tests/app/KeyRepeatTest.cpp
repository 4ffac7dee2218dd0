// Keys held down with auto-repeat on the real form: F2 starts and stops runs again and again with
// the nesting of run loops bounded, Space stops a run and then steps once per repeat, and in the
// end the caption and the check mark agree with whether a run goes on.
#include "FormFixture.h"
#include "KeyRepeater.h"

#include <QKeyEvent>
#include <QTest>
#include <iostream>

namespace {

using namespace std::chrono_literals;

class KeyRepeat : public FormTest {
protected:
  KeyRepeat() {
    ShowForm();
    Form->C3->SetChecked(false); // an extinction stop would be one more way out of a run
  }

  // Whether the window shows what Stopped says, at a moment inside some dispatch.
  void ExpectCaptionAndCheckMarkAgree() {
    EXPECT_EQ(Form->Button1->Caption(), fnerim->Board.Stopped ? "Simulation (F2)" : "Stop (F2)");
    EXPECT_EQ(Form->M15->Checked(), !fnerim->Board.Stopped);
  }

  // Dispatches until the condition holds; every run it starts has to end by itself first.
  static void DispatchUntil(const std::function<bool()>& condition) {
    EXPECT_TRUE(QTest::qWaitFor(condition, 60000));
  }
};

// The chronon at which a key first arrives, before any handler sees it.
class TFirstPressWitness : public QObject {
public:
  TFirstPressWitness(int qtKey, const TOcean& ocean) : FKey(qtKey), FOcean(ocean) {
    qApp->installEventFilter(this);
  }
  int Chronon = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (Chronon == 0 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == FKey)
      Chronon = FOcean.Chronon();
    return false;
  }

private:
  int FKey;
  const TOcean& FOcean;
};

TEST_F(KeyRepeat, F2HeldForThreeSecondsKeepsTheNestingBoundedAndEndsInAgreement) {
  int deepest = 0;
  QTimer nestingProbe;
  QObject::connect(&nestingProbe, &QTimer::timeout,
                   [&] { deepest = std::max(deepest, Form->RunNesting()); });
  nestingProbe.start(0);
  bool settled = false;
  TKeyRepeater f2(Qt::Key_F2, 3s); // dozens of repeats, each a start or a stop
  f2.Start([&] {
    // Some time after the release, inside whatever loop runs then.
    QTimer::singleShot(300, [&] {
      ExpectCaptionAndCheckMarkAgree();
      const bool running = !fnerim->Board.Stopped;
      if (running) {
        EXPECT_GE(Form->RunNesting(), 1);
      }
      const int chronon = Form->Ocean.Chronon();
      QTimer::singleShot(300, [&, running, chronon] {
        EXPECT_EQ(Form->Ocean.Chronon() > chronon, running) << "a run goes on exactly when wanted";
        ExpectCaptionAndCheckMarkAgree();
        if (running) QueueKey(Qt::Key_F2);
        settled = true;
      });
    });
  });
  DispatchUntil([&] { return settled && Form->RunNesting() == 0; });
  std::cout << f2.Presses() << " presses of F2, run loops nested at most " << deepest << " deep\n";
  EXPECT_GE(deepest, 1);
  EXPECT_LE(deepest, 8);
  EXPECT_TRUE(fnerim->Board.Stopped);
  ExpectCaptionAndCheckMarkAgree();
}

TEST_F(KeyRepeat, SpaceHeldWhileIdleStepsOncePerPressAndTypesNothing) {
  TKeyRepeater space(Qt::Key_Space, 3s);
  space.Start();
  DispatchUntil([&] { return space.Released(); });
  Dispatch();
  EXPECT_EQ(Form->Ocean.Chronon(), 1 + space.Presses());
  EXPECT_EQ(Form->Edit3->Text(), "50") << "the focused field took no blanks";
  ExpectCaptionAndCheckMarkAgree();
  EXPECT_TRUE(fnerim->Board.Stopped);
}

TEST_F(KeyRepeat, SpaceHeldDuringARunStopsItAndThenStepsOncePerRepeat) {
  TKeyRepeater space(Qt::Key_Space, 3s);
  const TFirstPressWitness witness(Qt::Key_Space, Form->Ocean);
  QTimer::singleShot(200, [&] { space.Start(); });
  PressKey(Qt::Key_F2);
  DispatchUntil([&] { return space.Released(); });
  Dispatch();
  EXPECT_GE(witness.Chronon, 2) << "the first Space came during the run";
  EXPECT_EQ(Form->Ocean.Chronon(), witness.Chronon + space.Presses() - 1)
      << "the first press only stops the run";
  EXPECT_EQ(Form->Edit3->Text(), "50");
  EXPECT_TRUE(fnerim->Board.Stopped);
  ExpectCaptionAndCheckMarkAgree();
}

} // namespace
