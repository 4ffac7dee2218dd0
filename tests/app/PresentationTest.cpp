// What reaches the screen, and when: every board update sets the counters and the board picture,
// but a run hands them to Qt at most once a display frame, and the state after a command is on
// the screen as soon as the command returns. Time stands still in these tests unless one lets a
// frame pass.
#include "Presentation.h"

#include "FormFixture.h"

#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

namespace {

TPresentationClock::time_point FrozenTime;
TPresentationClock::time_point Frozen() { return FrozenTime; }

// What the screen shows of the control, read from the window's backing store, which reading
// does not paint.
QImage OnScreen(const TControl& control) {
  QWidget* widget = control.Handle();
  QWidget* window = widget->window();
  const QPoint origin = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), origin.x(), origin.y(), widget->width(), widget->height())
      .toImage();
}

int Mismatches(const QImage& screen, const TBitmap& bitmap) {
  int mismatches = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor colour = bitmap.Pixel(x, y);
      mismatches += screen.pixel(x, y) !=
                    qRgb(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
    }
  return mismatches;
}

// The paint events of the watched controls while it lives.
class TPaintCount : public QObject {
public:
  explicit TPaintCount(const std::vector<TControl*>& controls) {
    for (TControl* control : controls) control->Handle()->installEventFilter(this);
  }
  int Of(const TControl* control) const {
    const auto found = Paints.find(control->Handle());
    return found == Paints.end() ? 0 : found->second;
  }
  void Reset() { Paints.clear(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints[watched];
    return false;
  }

private:
  std::map<const QObject*, int> Paints;
};

class Presentation : public FormTest {
protected:
  Presentation() {
    FrozenTime = TPresentationClock::now();
    TPresentation::SetClock(&Frozen);
  }
  ~Presentation() override { TPresentation::SetClock(&TPresentationClock::now); }

  static void LetAFramePass() { FrozenTime += std::chrono::seconds(1); }

  // Shows the window and lets the paints of its first picture go by.
  void ShowFormAndSettle() {
    ShowForm();
    QTest::qWait(20);
  }

  std::vector<TPixel> Picture() const {
    const TBitmap& bitmap = *Form->BoardBitmap;
    return {bitmap.Pixels(), bitmap.Pixels() + std::size_t(bitmap.Width()) * bitmap.Height()};
  }

  std::vector<TLabel*> Counters() const {
    return {Form->Label7, Form->Label5, Form->Label1, Form->Label2};
  }

  // The board shows the bitmap, and each counter its caption: it looks exactly like a new label
  // that is given the same caption and presented.
  void ExpectLatestStateOnScreen() {
    std::vector<QImage> shown;
    for (const TLabel* label : Counters()) shown.push_back(OnScreen(*label));
    EXPECT_EQ(Mismatches(OnScreen(*Form->PB1), *Form->BoardBitmap), 0) << "the board";
    for (std::size_t k = 0; k < shown.size(); ++k) {
      TLabel witness(nullptr);
      witness.SetParent(Form->nerim);
      witness.SetBounds(16, 520, 0, 14);
      witness.SetCaption(Counters()[k]->Caption());
      TPresentation::PresentAll();
      EXPECT_EQ(shown[k], OnScreen(witness)) << Counters()[k]->Caption();
    }
  }

  // Runs with F2 and lets the probe look in at every pass; it returns true to stop the run.
  void RunWith(const std::function<bool(int pass)>& probe) {
    int passes = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (!probe(++passes)) return;
      timer.stop();
      QueueKey(Qt::Key_F2);
    });
    timer.start(0);
    PressKey(Qt::Key_F2);
  }
};

TEST_F(Presentation, ABurstOfUpdatesWithinOneFrameIsShownOnceWithTheLastState) {
  ShowFormAndSettle();
  Form->C3->SetChecked(false);
  const std::vector<TControl*> shown{Form->Label7, Form->Label1, Form->Label2, Form->PB1};
  TPaintCount paints(shown);
  constexpr int Burst = 20;
  RunWith([&](int pass) {
    if (pass == Burst) {
      for (const TControl* control : shown)
        EXPECT_EQ(paints.Of(control), 0) << control->Name << ": nothing shown within the frame";
      LetAFramePass();
      return false;
    }
    if (pass < Burst) return false;
    EXPECT_EQ(Form->Ocean.Chronon(), Burst + 2) << "every pass computed its chronon";
    for (const TControl* control : shown) EXPECT_LE(paints.Of(control), 1) << control->Name;
    EXPECT_EQ(paints.Of(Form->Label7), 1) << "the chronon changed";
    EXPECT_EQ(paints.Of(Form->PB1), 1) << "one copy of the board";
    EXPECT_EQ(Form->Label7->Caption(), "Chrononen " + std::to_string(Burst + 1));
    ExpectLatestStateOnScreen();
    return true;
  });
}

enum class TCommand { SingleSteps, StopOfARun, NewStart };

class PresentationAtOnce : public Presentation, public testing::WithParamInterface<TCommand> {
protected:
  void Perform(TCommand command) {
    switch (command) {
    // The first step shows the chronon the window showed; the second the one it computed.
    case TCommand::SingleSteps:
      PressKey(Qt::Key_Space);
      PressKey(Qt::Key_Space);
      break;
    case TCommand::StopOfARun:
      RunWith([](int pass) { return pass == 5; });
      break;
    case TCommand::NewStart:
      Perform(TCommand::SingleSteps);
      Form->M14->Click();
      break;
    }
  }
};

// No frame passes: what the command left must be on the screen when it returns, with nothing
// dispatched after it.
TEST_P(PresentationAtOnce, TheCommandsLastStateIsOnTheScreenWhenItReturns) {
  ShowFormAndSettle();
  const std::vector<TPixel> picture = Picture();
  const std::vector<std::string> counters = CounterLabels();
  Perform(GetParam());
  EXPECT_TRUE(CounterLabels() != counters || Picture() != picture) << "the command showed anew";
  ExpectLatestStateOnScreen();
}

std::string CommandName(const testing::TestParamInfo<TCommand>& info) {
  constexpr const char* Names[] = {"SingleSteps", "StopOfARun", "NewStart"};
  return Names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Commands, PresentationAtOnce,
                         testing::Values(TCommand::SingleSteps, TCommand::StopOfARun,
                                         TCommand::NewStart),
                         CommandName);

} // namespace
