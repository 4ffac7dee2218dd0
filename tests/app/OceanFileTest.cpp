// Keeping an ocean in the window: saved at a chronon and opened again, a run goes on exactly as the
// run straight through; a save during a run is taken between two board updates; a file the window
// cannot take is refused in German, naming it and what is wrong, and leaves everything as it was;
// the dialogs and a file dropped on the window do the same as the commands.
#include "BadSnapshotCases.h"
#include "BoardPicture.h"
#include "ChartFont.h"
#include "FormFixture.h"
#include "SnapshotFile.h"
#include "SnapshotParts.h"
#include "SysUtils.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace {

using testing::HasSubstr;

// A start of the window: the settings typed into its fields as a user would.
struct TStartCase {
  const char* Name;
  std::uint32_t Seed;
  std::vector<std::string> Fields; // Edit3 to Edit7
  bool Variant2;
  int SavedAfter; // steps
  int Steps;      // in all
};

const TStartCase StartCases[] = {
    {"Moderate", 42, {"30", "5", "3", "10", "3"}, false, 20, 60},
    {"ShortestTimes", 7, {"50", "20", "2", "2", "1"}, false, 5, 40},
    {"LongestTimes", 4294967295u, {"100", "100", "255", "255", "255"}, false, 1, 30},
    {"Variant2", 99, {"40", "10", "4", "8", "5"}, true, 33, 70},
    {"SavedAtTheStart", 5, {"30", "5", "3", "10", "3"}, true, 0, 25},
};

class OceanFile : public FormTest {
protected:
  OceanFile() : Folder(fs::path(testing::TempDir()) / "ocean-file-test") {
    fs::create_directories(Folder);
    ShowForm();
  }
  ~OceanFile() override { fs::remove_all(Folder); }

  void Start(const TStartCase& start) {
    TEdit* fields[] = {Form->Edit3, Form->Edit4, Form->Edit5, Form->Edit6, Form->Edit7};
    for (int k = 0; k < 5; ++k) TypeInto(fields[k], start.Fields[std::size_t(k)]);
    Form->C2->SetChecked(start.Variant2);
    Form->StartWithSeed(start.Seed);
  }
  void Steps(int count) {
    for (int k = 0; k < count; ++k) Form->button2click(nullptr);
  }
  // Everything a run goes on from, with the history the companion shows.
  TSnapshot State() const {
    std::vector<TOceanCensus> rows;
    for (std::size_t k = 0; k < Form->History().RowCount(); ++k)
      rows.push_back(Form->History().Row(k));
    TSnapshot state = CaptureSnapshot(Form->Ocean, Form->StartSeed(), false, rows);
    state.Settings.Variant2 = Form->C2->Checked(); // what the next chronon reads
    return state;
  }
  std::vector<std::string> Fields() const {
    return {Form->Edit3->Text(), Form->Edit4->Text(), Form->Edit5->Text(), Form->Edit6->Text(),
            Form->Edit7->Text()};
  }
  std::string Path(const std::string& name) const { return (Folder / name).string(); }
  // The message OpenOcean refuses the file with; empty when it opened it.
  std::string Refusal(const std::string& path) {
    try {
      Form->OpenOcean(path);
    } catch (const Exception& error) {
      return error.what();
    }
    return {};
  }
  // Types the path into the next file dialog once it is open, and accepts it; what the dialog
  // suggested goes to suggested.
  static void AnswerFileDialog(const std::string& path, QString* suggested = nullptr) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (!name) return;
      if (suggested) *suggested = name->text();
      name->setText(QString::fromStdString(path));
      static_cast<QDialog*>(dialog)->accept();
      timer->deleteLater();
    });
    timer->start(20);
  }
  void Drop(const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // As a drag does: it enters the window, which takes it, and is dropped there.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->Window(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->Window(), &drop);
    Dispatch();
  }

  fs::path Folder;
};

class SaveAndOpen : public OceanFile, public testing::WithParamInterface<TStartCase> {};

TEST_P(SaveAndOpen, GoesOnAsTheRunStraightThrough) {
  const TStartCase& start = GetParam();
  Start(start);
  Steps(start.SavedAfter);
  const std::string path = Path("kept.npz");
  Form->SaveOcean(path);
  const TSnapshot saved = State();
  Steps(start.Steps - start.SavedAfter);
  const TSnapshot straight = State();
  const std::vector<std::string> shown = CounterLabels();

  // Another start with other settings, which the file's must replace.
  Start({"Other", 1, {"60", "30", "6", "4", "2"}, !start.Variant2, 0, 0});
  Steps(3);
  Form->OpenOcean(path);
  EXPECT_EQ(Fields(), start.Fields);
  EXPECT_EQ(Form->C2->Checked(), start.Variant2);
  EXPECT_EQ(State(), saved) << "the board shows the saved chronon at once";
  EXPECT_EQ(Form->Label7->Caption(), "Chrononen " + std::to_string(saved.Chronon));
  EXPECT_EQ(Form->StartSeed(), start.Seed);
  EXPECT_EQ(Form->Companion->Status().rfind("Geöffnet aus „kept.npz“ · Startwert\u00A0" +
                                                std::to_string(start.Seed) + " · ",
                                            0),
            0u)
      << Form->Companion->Status();
  EXPECT_TRUE(TChartFont::Writes(Form->StartDescription()))
      << "the chart's title shows a '?' in " << Form->StartDescription();
  Steps(start.Steps - start.SavedAfter);
  EXPECT_EQ(State(), straight);
  EXPECT_EQ(CounterLabels(), shown);
}

INSTANTIATE_TEST_SUITE_P(Starts, SaveAndOpen, testing::ValuesIn(StartCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Oceans of other sizes come into the window from a file made elsewhere, and go on the same way.
class OtherSizes : public OceanFile, public testing::WithParamInterface<int> {};

TEST_P(OtherSizes, GoOnAsTheRunStraightThrough) {
  TModelSettings settings;
  settings.FieldSize = GetParam();
  settings.FishBreed = 2;
  settings.SharkStarve = 1;
  const std::string made = Path("made.npz");
  SaveSnapshot(made, CaptureSnapshot(OceanAfter(settings, 11, 3), 11));
  Form->OpenOcean(made);
  EXPECT_EQ(Form->Label5->Caption(), "Spielfeld " + std::to_string(GetParam()));
  EXPECT_TRUE(BoardShowsOcean(*Form, 520 / GetParam()));
  Steps(7);
  const std::string path = Path("kept.npz");
  Form->SaveOcean(path);
  Steps(20);
  const TSnapshot straight = State();
  Form->OpenOcean(path);
  Steps(20);
  EXPECT_EQ(State(), straight);
}

INSTANTIATE_TEST_SUITE_P(Sides, OtherSizes, testing::Values(1, 5, 100, 257));

// Each ocean opened refits the board, from large cells to small, without lines and back to the
// window's own, and leaves nothing of the board before it beside the new one.
TEST_F(OceanFile, OpeningOneSizeAfterAnotherRefitsTheBoard) {
  for (const auto& [side, cellSize] : {std::pair{5, 104}, {257, 2}, {100, 5}, {72, 7}, {520, 1}}) {
    SCOPED_TRACE(side);
    TModelSettings settings;
    settings.FieldSize = side;
    const std::string path = Path("side.npz");
    SaveSnapshot(path, CaptureSnapshot(OceanAfter(settings, 3, 2), 3));
    Form->OpenOcean(path);
    EXPECT_EQ(Form->Label5->Caption(), "Spielfeld " + std::to_string(side));
    EXPECT_TRUE(BoardShowsOcean(*Form, cellSize));
  }
}

// The run loop saves from inside its dispatch, between two of its board updates: the file is the
// one single steps to the same chronon save, byte for byte, and the run goes on.
TEST_F(OceanFile, SavingDuringARunKeepsTheChrononBetweenTwoUpdates) {
  Start(StartCases[0]);
  const std::string during = Path("during.npz");
  int passes = 0;
  QTimer saver;
  QObject::connect(&saver, &QTimer::timeout, [&] {
    if (++passes == 3) Form->SaveOcean(during);
    if (passes == 6) Form->Board.Stopped = true;
  });
  saver.start(5);
  Form->button1click(nullptr);
  saver.stop();
  const TSnapshot kept = OpenSnapshot(during);
  EXPECT_GT(Form->Ocean.Chronon(), kept.Chronon) << "the run went on after the save";

  Form->StartWithSeed(StartCases[0].Seed);
  Steps(kept.Chronon - 1);
  const std::string stepped = Path("stepped.npz");
  Form->SaveOcean(stepped);
  std::ifstream a(during, std::ios::binary), b(stepped, std::ios::binary);
  EXPECT_TRUE(
      std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}));
}

// The suggested name says seed and chronon; the dialog's choice is where the file goes.
TEST_F(OceanFile, TheDialogsSaveAndOpenThroughTheMenu) {
  Start(StartCases[1]);
  Steps(9);
  const std::string path = Path("chosen.npz");
  QString suggested;
  AnswerFileDialog(path, &suggested);
  Form->M27->Click();
  EXPECT_EQ(suggested.toStdString(), "nerim-startwert-7-chronon-10.npz");
  const TSnapshot saved = State();
  Steps(4);
  AnswerFileDialog(path);
  Form->M28->Click();
  EXPECT_EQ(State(), saved);
}

TEST_F(OceanFile, ADroppedFileOpensAndABadOneBringsTheErrorBox) {
  Start(StartCases[0]);
  Steps(12);
  const std::string path = Path("dropped.npz");
  Form->SaveOcean(path);
  const TSnapshot saved = State();
  Steps(5);
  Drop(path);
  EXPECT_EQ(State(), saved);

  const std::string bad = Path("bad.npz");
  std::ofstream(bad) << "kein Ozean";
  ErrorBoxWatcher watcher;
  Drop(bad);
  for (int round = 0; round < 50 && watcher.Seen().Shown == 0; ++round) QTest::qWait(20);
  EXPECT_EQ(watcher.Seen().Text, "Die Datei „bad.npz“ lässt sich nicht öffnen: die Datei ist kein "
                                 "Zip-Archiv und damit kein gespeicherter Ozean.");
  EXPECT_EQ(State(), saved);
}

// Each refused naming the file and what is wrong, with nothing of it taken: the ocean, the
// history, the fields and the counters stay as they were.
TEST_F(OceanFile, BadFilesAreRefusedInGermanAndChangeNothing) {
  struct TRefused {
    std::string Name;
    std::string File;
    std::string Said;
  };
  std::vector<TRefused> cases;
  for (const TBadCase& bad : BadSnapshotCases()) {
    std::string name = bad.Name;
    std::erase(name, '\'');
    cases.push_back({name + ".npz", bad.File(), bad.German});
  }
  TModelSettings large;
  large.FieldSize = 1000;
  cases.push_back({"large.npz", EncodeSnapshot(CaptureSnapshot(OceanAfter(large, 3, 2), 3)),
                   "ihr Ozean hat 1000 × 1000 Felder, das Spielfeld zeigt höchstens"});
  TModelSettings window;
  cases.push_back({"seed.npz",
                   EncodeSnapshot(CaptureSnapshot(OceanAfter(window, 1ull << 40, 2), 1ull << 40)),
                   "ihr Startwert 1099511627776 ist größer als 4294967295"});

  Start(StartCases[3]);
  Steps(8);
  const TSnapshot before = State();
  const std::vector<std::string> fields = Fields();
  const std::vector<std::string> counters = CounterLabels();
  for (const TRefused& bad : cases) {
    SCOPED_TRACE(bad.Name);
    std::ofstream(Path(bad.Name), std::ios::binary) << bad.File;
    const std::string said = Refusal(Path(bad.Name));
    EXPECT_EQ(said.rfind("Die Datei „" + bad.Name + "“ lässt sich nicht öffnen: ", 0), 0u) << said;
    EXPECT_THAT(said, HasSubstr(bad.Said));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Fields(), fields);
    EXPECT_EQ(CounterLabels(), counters);
    EXPECT_TRUE(Form->C2->Checked());
  }
  EXPECT_EQ(Refusal(Path("missing.npz")),
            "Die Datei „missing.npz“ lässt sich nicht öffnen: es gibt sie nicht.");
  EXPECT_EQ(State(), before);
}

} // namespace
