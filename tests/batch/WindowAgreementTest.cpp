// nerim-batch computes what the window computes: the real main form, seeded with the same seed and
// stepped chronon by chronon on Qt's offscreen platform, shows the same census in its labels.
#include "Printers.h"
#include "RunChronons.h"
#include "unerim.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr std::int32_t Chronons = 200;

// The number behind the one blank of a counter label such as "Fische 2592".
std::int32_t LabelNumber(const TLabel* label) {
  const std::string caption = label->Caption();
  return std::stoi(caption.substr(caption.find(' ') + 1));
}

struct TAgreementCase {
  const char* Name;
  std::uint32_t Seed;
  TModelSettings Model;
};

void PrintTo(const TAgreementCase& agreement, std::ostream* out) { *out << agreement.Name; }

class WindowAgreement : public testing::Test, public testing::WithParamInterface<TAgreementCase> {
protected:
  WindowAgreement() : Form(std::make_unique<Tfnerim>()) {
    fnerim = Form.get();
    FireEvent(Form->OnCreate, Form.get());
  }
  ~WindowAgreement() override {
    Form->Window()->hide();
    FireEvent(Form->OnDestroy, Form.get());
    Form.reset();
    fnerim = nullptr;
  }

  // Typed into the settings fields, which hand them to the model.
  void EnterSettings(const TModelSettings& model) {
    Form->Edit3->SetText(std::to_string(model.FishPercent));
    Form->Edit4->SetText(std::to_string(model.SharkPercent));
    Form->Edit5->SetText(std::to_string(model.FishBreed));
    Form->Edit6->SetText(std::to_string(model.SharkBreed));
    Form->Edit7->SetText(std::to_string(model.SharkStarve));
    Form->C2->SetChecked(model.Variant2);
  }

  // A new start from the seed, then the window shown until its first picture is painted.
  void StartFromSeed(std::uint32_t seed) {
    Form->StartWithSeed(seed);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Window()));
    for (int round = 0; round < 50 && Form->Label7->Caption() == "Chrononen"; ++round) {
      Application->ProcessMessages();
      QTest::qWait(10);
    }
    ASSERT_NE(Form->Label7->Caption(), "Chrononen") << "the window never painted";
  }

  // A single step shows the census of the chronon it starts from, then computes the next one.
  std::vector<TCensusRow> StepAndRead() {
    std::vector<TCensusRow> rows;
    for (std::int32_t step = 0; step < Chronons; ++step) {
      Form->button2click(nullptr);
      rows.push_back(
          {LabelNumber(Form->Label7), LabelNumber(Form->Label1), LabelNumber(Form->Label2)});
    }
    return rows;
  }

  std::unique_ptr<Tfnerim> Form;
};

// The window goes first, so that its settings reach the model through its own fields only.
TEST_P(WindowAgreement, TheCensusOfEveryChrononIsTheWindows) {
  EnterSettings(GetParam().Model);
  StartFromSeed(GetParam().Seed);
  const std::vector<TCensusRow> window = StepAndRead();
  EXPECT_EQ(window, RunChronons({GetParam().Seed, Chronons, GetParam().Model, false}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowAgreement,
    testing::Values(TAgreementCase{"Defaults", 20240601, {}},
                    TAgreementCase{"OtherSettingsAndVariant2", 99, {30, 8, 4, 9, 5, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
