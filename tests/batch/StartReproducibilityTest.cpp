// Every start of the window can be made again by nerim-batch: the form started as pnerim --seed S
// starts it, stepped k = 200 times on Qt's offscreen platform, records the census rows of
// nerim-batch run --seed S; and each of two "Ausgangssituation" in a row records a seed of its own
// that nerim-batch reproduces the same way. Started as pnerim --size N, from one cell to the
// largest ocean the board shows, it records nerim-batch run --size N's rows and paints every cell
// where the board's geometry puts it, in its creature's colour; "Ozean als Bild speichern…" saves
// that board alone.
#include "BatchProcess.h"
#include "BoardGeometry.h"
#include "BoardPicture.h"
#include "Printers.h"
#include "RunChronons.h"
#include "unerim.h"

#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::int32_t Steps = 200;

class StartReproducibility : public testing::Test {
protected:
  // The form as pnerim creates it with --seed seed, and --size size when given.
  void CreateForm(std::uint32_t seed, std::optional<std::int32_t> size = std::nullopt) {
    Tfnerim::StartupSeed = seed;
    Tfnerim::StartupFieldSize = size;
    Form = std::make_unique<Tfnerim>();
    fnerim = Form.get();
    FireEvent(Form->OnCreate, Form.get());
    Tfnerim::StartupSeed.reset();
    Tfnerim::StartupFieldSize.reset();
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

  std::vector<TCensusRow> StepAndRecord(std::int32_t steps = Steps) {
    for (std::int32_t step = 0; step < steps; ++step) Form->button2click(nullptr);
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
std::vector<TCensusRow> BatchRows(std::uint32_t seed, std::int32_t steps = Steps,
                                  std::int32_t size = 72) {
  const TBatchResult result = RunBatch({"run", "--seed", std::to_string(seed), "--chronons",
                                        std::to_string(steps), "--size", std::to_string(size)});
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

struct TWindowSizeCase {
  std::int32_t Size;
  std::int32_t CellSize; // the largest that fits the size into the panel's 550 - 30 pixels
  int PictureSide;       // of "Ozean als Bild speichern…": the cells and any lines, no margin
};

void PrintTo(const TWindowSizeCase& size, std::ostream* out) { *out << "size " << size.Size; }

class SizedWindow : public StartReproducibility,
                    public testing::WithParamInterface<TWindowSizeCase> {
protected:
  // The saved picture is the board's square of the bitmap, pixel for pixel.
  void ExpectPictureIsTheBoard() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("nerim-sized-" + std::to_string(getpid()) + ".png");
    Form->SaveOceanPicture(path.string());
    const QImage picture(QString::fromStdString(path.string()));
    std::filesystem::remove(path);
    const int side = GetParam().PictureSide;
    ASSERT_EQ(picture.size(), QSize(side, side));
    const TBitmap& bitmap = *Form->BoardBitmap;
    const TBoardOffsets offsets =
        BoardGeometry(Form->Board, Form->Ocean.FieldSize(), Form->PB1->Width(), Form->PB1->Height())
            .Offsets();
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        ASSERT_EQ(picture.pixel(x, y),
                  bitmap.Pixels()[(y + offsets.Y) * bitmap.Width() + x + offsets.X])
            << x << ", " << y;
  }
};

// The sizes where the cells have lines and where they have none, down to one pixel.
TEST_P(SizedWindow, RecordsNerimBatchsRowsAndShowsEveryCell) {
  const std::int32_t size = GetParam().Size;
  constexpr std::int32_t steps = 40;
  CreateForm(4711, size);
  EXPECT_EQ(Form->Label5->Caption(), "Spielfeld " + std::to_string(size));
  EXPECT_EQ(Form->StartSettings().FieldSize, size);
  EXPECT_TRUE(Form->StartDescription().ends_with(" · Ozean\u00A0" + std::to_string(size) +
                                                 "\u00A0×\u00A0" + std::to_string(size)))
      << Form->StartDescription();
  const std::vector<TCensusRow> window = StepAndRecord(steps);
  ASSERT_EQ(window.size(), std::size_t(steps));
  EXPECT_EQ(window, BatchRows(4711, steps, size));
  EXPECT_EQ(Form->Label5->Caption(), "Spielfeld " + std::to_string(size));
  EXPECT_TRUE(BoardShowsOcean(*Form, GetParam().CellSize));
  ExpectPictureIsTheBoard();
  // A new start keeps the size, and nerim-batch makes it again.
  Form->button3click(nullptr);
  EXPECT_EQ(Form->Ocean.FieldSize(), size);
  EXPECT_EQ(StepAndRecord(steps), BatchRows(Form->StartSeed(), steps, size));
  EXPECT_TRUE(BoardShowsOcean(*Form, GetParam().CellSize));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizedWindow,
                         testing::Values(TWindowSizeCase{1, 520, 521}, TWindowSizeCase{5, 104, 521},
                                         TWindowSizeCase{100, 5, 501}, TWindowSizeCase{257, 2, 514},
                                         TWindowSizeCase{520, 1, 520}),
                         [](const testing::TestParamInfo<TWindowSizeCase>& info) {
                           return "Size" + std::to_string(info.param.Size);
                         });

} // namespace
