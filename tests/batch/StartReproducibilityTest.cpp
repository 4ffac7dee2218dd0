// Every start of the window can be made again by nerim-batch: the form started as pnerim --seed S
// starts it, stepped k = 200 times on Qt's offscreen platform, records the census rows of
// nerim-batch run --seed S; and each of two "Ausgangssituation" in a row records a seed of its own
// that nerim-batch reproduces the same way.
#include "BatchProcess.h"
#include "Printers.h"
#include "RunChronons.h"
#include "unerim.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

constexpr std::int32_t Steps = 200;

class StartReproducibility : public testing::Test {
protected:
  // The form as pnerim creates it with --seed seed.
  void CreateForm(std::uint32_t seed) {
    Tfnerim::StartupSeed = seed;
    Form = std::make_unique<Tfnerim>();
    fnerim = Form.get();
    FireEvent(Form->OnCreate, Form.get());
    Tfnerim::StartupSeed.reset();
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Window()));
    for (int round = 0; round < 50 && Form->History().Empty(); ++round) {
      Application->ProcessMessages();
      QTest::qWait(10);
    }
  }
  ~StartReproducibility() override {
    if (!Form) return;
    Form->Window()->hide();
    FireEvent(Form->OnDestroy, Form.get());
    Form.reset();
    fnerim = nullptr;
  }

  std::vector<TCensusRow> StepAndRecord() {
    for (std::int32_t step = 0; step < Steps; ++step) Form->button2click(nullptr);
    std::vector<TCensusRow> rows;
    for (std::size_t k = 0; k < Form->History().RowCount(); ++k)
      rows.push_back(Form->History().Row(k));
    return rows;
  }

  std::unique_ptr<Tfnerim> Form;
};

// The ocean that TOcean::Start gives after the same steps, generator and all: nerim-batch and the
// Python module start so.
TOceanImage StartedAndStepped(std::uint32_t seed) {
  TOcean ocean;
  ocean.Start(seed, TModelSettings{});
  ocean.Step(Steps, [](const TCensusRow&) { return true; });
  return ocean.Save();
}

// nerim-batch run's own output, read back from its CSV.
std::vector<TCensusRow> BatchRows(std::uint32_t seed) {
  const TBatchResult result =
      RunBatch({"run", "--seed", std::to_string(seed), "--chronons", std::to_string(Steps)});
  std::istringstream csv(result.Out);
  std::string line;
  std::getline(csv, line);
  std::vector<TCensusRow> rows;
  TCensusRow row{};
  char comma = 0;
  while (csv >> row.Chronon >> comma >> row.Fish >> comma >> row.Sharks) rows.push_back(row);
  return rows;
}

TEST_F(StartReproducibility, TheSeedOnTheCommandLineGivesNerimBatchsRows) {
  CreateForm(4711);
  EXPECT_EQ(Form->StartSeed(), 4711u);
  const std::vector<TCensusRow> window = StepAndRecord();
  ASSERT_EQ(window.size(), std::size_t(Steps));
  EXPECT_EQ(window, BatchRows(4711));
  EXPECT_TRUE(Form->Ocean.Save() == StartedAndStepped(4711)) << "the whole ocean";
}

TEST_F(StartReproducibility, EachAusgangssituationRecordsASeedThatNerimBatchReproduces) {
  CreateForm(99);
  std::vector<std::uint32_t> seeds;
  for (int start = 0; start < 2; ++start) {
    Form->button3click(nullptr);
    seeds.push_back(Form->StartSeed());
    EXPECT_EQ(StepAndRecord(), BatchRows(seeds.back())) << "start " << start;
    EXPECT_TRUE(Form->Ocean.Save() == StartedAndStepped(seeds.back())) << "start " << start;
  }
  EXPECT_NE(seeds[0], 99u);
  EXPECT_NE(seeds[0], seeds[1]);
}

} // namespace
