// Extreme but accepted settings, each typed during a run that then goes on for ten thousand
// chronons: the counters never show more creatures than the ocean has cells, and every chronon's
// labels show what the test's own count of the ocean found.
#include "FormFixture.h"
#include "OceanCensus.h"

#include <QTest>
#include <QTimer>
#include <functional>

namespace {

constexpr int Chronons = 10000;
constexpr int OceanCells = 72 * 72;

struct TExtremeCase {
  const char* Name;
  std::vector<std::pair<TEdit * Tfnerim::*, const char*>> Texts;
  bool Reseed = false; // the texts are shares, which only a new start uses
};

class ExtremeSettings : public FormTest, public testing::WithParamInterface<TExtremeCase> {
protected:
  void SetUp() override {
    ShowForm();
    Form->C3->SetChecked(false); // the run goes on even when the fish die out or fill the ocean
    // Painting every chronon would take most of the time; a case may set its own interval.
    TypeInto(Form->Edit2, "100");
  }

  void TypeCaseTexts() {
    for (const auto& [edit, text] : GetParam().Texts) (Form->*edit)->SetText(text);
  }

  // Runs until the given number of chronons has been computed, or until the labels are caught
  // out; atStart runs inside the first dispatch of the run. Each dispatch compares the labels with
  // the count taken one pass earlier.
  void RunFor(int chronons, const std::function<void()>& atStart) {
    const int last = Form->Ocean.Chronon() + chronons;
    bool started = false, stopping = false;
    TCensus counted;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (!started) atStart();
      started = true;
      const TCensus shown = CensusOfLabels(CounterLabels());
      const bool fits = shown.Fish + shown.Sharks <= OceanCells;
      const bool matches = shown.Chronon != counted.Chronon || shown == counted;
      EXPECT_TRUE(fits && matches)
          << "chronon " << shown.Chronon << ": labels " << shown.Fish << " fish, " << shown.Sharks
          << " sharks; counted " << counted.Fish << ", " << counted.Sharks;
      if (shown.Chronon == counted.Chronon) ++Compared;
      counted = CountInterior(Form->Ocean);
      if (stopping || (fits && matches && Form->Ocean.Chronon() < last)) return;
      stopping = true;
      QueueKey(Qt::Key_F2);
    });
    probe.start(0);
    PressKey(Qt::Key_F2);
  }

  void ClickNewStart() { QTest::mouseClick(Form->Button3->Handle(), Qt::LeftButton); }

  // A repaint updates the labels without a step, so they show the ocean as it stands.
  void ExpectLabelsShowTheOcean() {
    Form->PB1->Handle()->repaint();
    EXPECT_EQ(CensusOfLabels(CounterLabels()), CountInterior(Form->Ocean));
  }

  int Compared = 0;
};

TEST_P(ExtremeSettings, TenThousandChrononsKeepTheCountersTrue) {
  if (GetParam().Reseed) {
    // During a run the new start only stops it; the second one seeds.
    RunFor(Chronons, [&] {
      TypeCaseTexts();
      ClickNewStart();
    });
    EXPECT_TRUE(fnerim->Board.Stopped);
    ClickNewStart();
    EXPECT_EQ(CountInterior(Form->Ocean), (TCensus{1, OceanCells, 0})) << "the fish fill it all";
  }
  const int first = Form->Ocean.Chronon();
  RunFor(Chronons, [&] {
    if (!GetParam().Reseed) TypeCaseTexts();
  });
  EXPECT_GE(Form->Ocean.Chronon(), first + Chronons);
  EXPECT_GE(Compared, Chronons - 1) << "every chronon but the first was compared";
  ExpectLabelsShowTheOcean();
  EXPECT_TRUE(fnerim->Board.Stopped);
}

INSTANTIATE_TEST_SUITE_P(
    DuringARun, ExtremeSettings,
    testing::Values(
        TExtremeCase{"BreedingTimesOfTwo", {{&Tfnerim::Edit5, "2"}, {&Tfnerim::Edit6, "2"}}},
        TExtremeCase{"BreedingTimesOf255", {{&Tfnerim::Edit5, "255"}, {&Tfnerim::Edit6, "255"}}},
        TExtremeCase{"BreedingTimesOf256", {{&Tfnerim::Edit5, "256"}, {&Tfnerim::Edit6, "256"}}},
        TExtremeCase{"BreedingTimesOf257", {{&Tfnerim::Edit5, "257"}, {&Tfnerim::Edit6, "257"}}},
        TExtremeCase{"BreedingTimesAtTheTop",
                     {{&Tfnerim::Edit5, "2147483647"}, {&Tfnerim::Edit6, "2147483647"}}},
        TExtremeCase{"FastingTimeOf255", {{&Tfnerim::Edit7, "255"}}},
        TExtremeCase{"DrawingIntervalAtTheTop", {{&Tfnerim::Edit2, "2147483647"}}},
        TExtremeCase{"SharesOf1000ThenANewStart",
                     {{&Tfnerim::Edit3, "1000"}, {&Tfnerim::Edit4, "1000"}},
                     true}),
    [](const testing::TestParamInfo<TExtremeCase>& info) { return info.param.Name; });

} // namespace
