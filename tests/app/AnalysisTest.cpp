// "Auswertung" on the real form: the menu beside the specified ones, the companion and its check
// mark, the history each start and each clear begins, the seed dialog, and saving that never harms
// an existing file.
#include "AtomicFile.h"
#include "BoardPainting.h"
#include "FileText.h"
#include "FormFixture.h"
#include "StartSeed.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so the file is written out and closed by the time the function
// returns. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class Analysis : public FormTest {
protected:
  // Answers the next input dialog with text.
  static void AnswerInputDialog(const std::string& text) {
    // Has to be called before the click that opens the dialog: the click returns only once the
    // dialog is closed, and the timer fires in the dialog's own event loop. With no input dialog
    // open by then, nothing is answered.
    QTimer::singleShot(50, [text] {
      if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
        dialog->setTextValue(QString::fromStdString(text));
        dialog->accept();
      }
    });
  }
};

TEST_F(Analysis, AuswertungFollowsSteuerungWithItsItems) {
  const std::vector<TMenuItem*>& bar = Form->MM1->Items();
  // Asserted rather than expected, since the lines below index the bar.
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[0]->Caption(), "Ende");
  EXPECT_EQ(bar[1]->Caption(), "Steuerung");
  EXPECT_EQ(bar[2]->Caption(), "Auswertung");
  std::vector<std::string> captions;
  for (const TMenuItem* item : bar[2]->Items()) captions.push_back(item->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"Populationsverlauf", "Verlauf speichern…",
                                                "Diagramm speichern…", "Ozean als Bild speichern…",
                                                "Ozean speichern…", "Ozean öffnen…",
                                                "Neustart mit Startwert…", "Zeichnen"}));
  EXPECT_EQ(Form->M21->ShortCut(), VK_F3);
  EXPECT_EQ(Form->M26->ShortCut(), VK_F4);
}

TEST_F(Analysis, F3OpensAndClosesTheCompanionWithItsCheckMark) {
  ShowForm();
  PressKey(Qt::Key_F3);
  EXPECT_TRUE(Form->Companion->Visible());
  EXPECT_TRUE(Form->M21->Checked());
  // rfind with position 0 looks at the beginning only, so a result of 0 means "starts with". The
  // number follows a no-break space, not a plain one.
  EXPECT_EQ(
      Form->Companion->Status().rfind("Startwert\u00A0" + std::to_string(Form->StartSeed()), 0),
      0u);
  PressKey(Qt::Key_F3);
  EXPECT_FALSE(Form->Companion->Visible());
  EXPECT_FALSE(Form->M21->Checked());
}

// The companion's status line, wrapped by its label at every width it may have, down to a narrow
// screen's: no line begins with a number or with the sign of the line before.
TEST_F(Analysis, TheStatusLineNeverPartsAWordFromItsNumber) {
  ShowForm();
  Form->C2->SetChecked(true); // the longest description names the variant too
  Form->button3click(nullptr);
  PressKey(Qt::Key_F3);
  const QLabel* status = nullptr;
  // The status label is recognised by its word wrap, the companion having no accessor for it here.
  for (const QLabel* label : Form->Companion->Handle()->findChildren<QLabel*>())
    if (label->wordWrap()) status = label;
  ASSERT_NE(status, nullptr);
  const QString text = status->text();
  ASSERT_TRUE(text.contains("Spielvariante")) << text.toStdString();
  // Lays the text out anew at each width in pixels, without painting, so that every place where a
  // break can fall in this range is tried.
  for (int width = 60; width <= 720; ++width) {
    QTextLayout layout(text, status->font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides how much text the line takes, and with it where the next createLine
      // begins.
      line.setLineWidth(width);
      const QChar first = text.at(line.textStart());
      // The first line is exempt, as it follows no break. Besides digits, the signs %, / and × may
      // not open a line.
      EXPECT_FALSE(line.textStart() > 0 && (first.isDigit() || QString("%/×").contains(first)))
          << "at " << width << " a line begins with \""
          << text.mid(line.textStart(), line.textLength()).toStdString() << "\"";
    }
    layout.endLayout();
  }
}

TEST_F(Analysis, EveryStepAddsARowAndClearOrANewStartBeginsAgain) {
  ShowForm();
  for (int step = 0; step < 5; ++step) Form->button2click(nullptr);
  ASSERT_EQ(Form->History().RowCount(), 5u);
  // Rows count from 0 and chronons from 1, so the fifth row holds chronon 5.
  EXPECT_EQ(Form->History().Row(4).Chronon, 5);
  Form->S8Click(nullptr);
  ASSERT_EQ(Form->History().RowCount(), 1u);
  // A clear leaves one row of its own: chronon 1 without fish or sharks.
  EXPECT_EQ(Form->History().Row(0), (TOceanCensus{1, 0, 0}));
  // Over an empty ocean the companion names no start.
  EXPECT_EQ(Form->Companion->Status(), "Spielfeld gelöscht");
  EXPECT_EQ(Form->StartDescription(), "Spielfeld gelöscht");
  Form->button2click(nullptr);
  Form->button3click(nullptr);
  EXPECT_EQ(Form->Companion->Status().rfind("Startwert\u00A0", 0), 0u);
  ASSERT_EQ(Form->History().RowCount(), 1u);
  EXPECT_EQ(Form->History().Row(0).Chronon, 1);
  // The clear's single row had no fish, so a count above 0 shows that this row belongs to the new
  // start.
  EXPECT_GT(Form->History().Row(0).Fish, 0);
}

// A long history drawn whole is two flat bands; the companion offers the last chronons instead,
// by default the last thousand, and draws them row by row.
TEST_F(Analysis, TheCompanionDrawsTheChosenSpanOfTheHistory) {
  ShowForm();
  PressKey(Qt::Key_F3);
  for (int step = 0; step < 1200; ++step) Form->button2click(nullptr);
  ASSERT_EQ(Form->History().RowCount(), 1200u);
  auto* choice = Form->Companion->Handle()->findChild<QComboBox*>();
  ASSERT_NE(choice, nullptr);
  std::vector<std::string> spans;
  for (int k = 0; k < choice->count(); ++k) spans.push_back(choice->itemText(k).toStdString());
  EXPECT_EQ(spans,
            (std::vector<std::string>{"Gesamter Verlauf", "Letzte 1.000 Chrononen",
                                      "Letzte 10.000 Chrononen", "Letzte 100.000 Chrononen"}));
  EXPECT_EQ(Form->Companion->Choice(), 1);
  // Asks the form for the chart's census at each call, so the same lambda shows the effect of each
  // new choice.
  const auto firstAndLast = [&] {
    const TCensusEnvelope& census = Form->ChartCensus();
    return std::pair{census.Spans().front().First.Chronon, census.Last().Chronon};
  };
  // The last 1000 of 1200 chronons begin at 1200 - 1000 + 1 = 201.
  EXPECT_EQ(firstAndLast(), (std::pair{201, 1200}));
  EXPECT_EQ(Form->ChartCensus().Last(), Form->History().Row(1199)) << "the last point is the shown";
  // The choice is changed by keys, which need the focus, so the test takes the path a user's input
  // takes. Down goes from entry 1 to entry 2, Home to entry 0.
  choice->setFocus();
  QTest::keyClick(choice, Qt::Key_Down); // the last 10,000: all 1200 there are
  EXPECT_EQ(Form->Companion->Choice(), 2);
  EXPECT_EQ(firstAndLast(), (std::pair{1, 1200}));
  QTest::keyClick(choice, Qt::Key_Home);
  EXPECT_EQ(Form->Companion->Choice(), 0);
  EXPECT_EQ(firstAndLast(), (std::pair{1, 1200}));
}

TEST_F(Analysis, TheSeedDialogStartsFromItsSeed) {
  ShowForm();
  AnswerInputDialog("123456");
  Form->M25->Click();
  EXPECT_EQ(Form->StartSeed(), 123456u);
  // The space after the number belongs to the test: without it a longer seed such as 1234567 would
  // match as well.
  EXPECT_EQ(Form->Companion->Status().rfind("Startwert\u00A0123456 ", 0), 0u);
}

// The dialog shows the seed of the current start, selected, under a caption it has room for.
TEST_F(Analysis, TheSeedDialogShowsTheCurrentSeedSelected) {
  ShowForm();
  Form->button3click(nullptr);
  const QString seed = QString::number(Form->StartSeed());
  QString shown, selected;
  int width = 0;
  QString title;
  // The lambda writes to this function's locals by reference, which works because it runs while
  // the click below is still waiting for the dialog.
  QTimer::singleShot(50, [&] {
    if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      shown = dialog->textValue();
      if (const auto* edit = dialog->findChild<QLineEdit*>()) selected = edit->selectedText();
      width = dialog->width();
      title = dialog->windowTitle();
      // Closes the dialog so that the click can return, and cancels it, which must leave the seed
      // as it was.
      dialog->reject();
    }
  });
  Form->M25->Click();
  EXPECT_EQ(shown, seed);
  EXPECT_EQ(selected, seed);
  EXPECT_EQ(title, "Neustart mit Startwert");
  // Measures the title in a bold font of 16 pixels and asks for 120 pixels beyond it, so the
  // dialog must be wider than its caption and not just as wide as its input field needs.
  QFont bold = QApplication::font();
  bold.setBold(true);
  bold.setPixelSize(16);
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 120) << "no room for the caption";
  EXPECT_EQ(Form->StartSeed(), seed.toUInt()) << "cancelled, yet a new start";
}

class BadSeedInDialog : public Analysis, public testing::WithParamInterface<const char*> {};

TEST_P(BadSeedInDialog, GetsAClearMessageAndChangesNothing) {
  ShowForm();
  // Three steps give the history three rows. A start made by mistake would cut it to one, which
  // the last check would notice.
  for (int step = 0; step < 3; ++step) Form->button2click(nullptr);
  const std::uint32_t seed = Form->StartSeed();
  const std::vector<std::string> counters = CounterLabels();
  ErrorBoxWatcher watcher;
  AnswerInputDialog(GetParam());
  Form->M25->Click();
  EXPECT_EQ(watcher.Seen().Shown, 1);
  EXPECT_EQ(watcher.Seen().Text, StartSeedProblem(GetParam())) << "worded as StartSeedTest states";
  EXPECT_EQ(Form->StartSeed(), seed);
  EXPECT_EQ(CounterLabels(), counters);
  EXPECT_EQ(Form->History().RowCount(), 3u);
}

// 4294967296 is 2 to the 32nd, one more than a std::uint32_t holds. 12345678901234567890 still
// fits into 64 unsigned bits, so reading into a wider type alone would not turn it away.
INSTANTIATE_TEST_SUITE_P(Texts, BadSeedInDialog,
                         testing::Values("-1", "x", "12345678901234567890", "4294967296", "",
                                         "   "));

// A folder of its own for each case, with a file already in it that saving must leave intact.
class SavingFails : public Analysis {
protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  SavingFails() : Folder(fs::temp_directory_path() / ("nerim-save-" + std::to_string(getpid()))) {
    fs::create_directories(Folder);
  }
  // Runs after a failed assertion or a skip as well. The unmounting must come first, because a
  // folder cannot be removed while a file system is mounted on it.
  ~SavingFails() override {
    if (Mounted) umount(Folder.c_str());
    fs::remove_all(Folder);
  }

  // A small file system of its own on the folder; only root may mount one.
  bool MountTmpfs(const char* options) {
    // Remembered in Mounted, by which the destructor knows whether there is something to unmount.
    Mounted = mount("tmpfs", Folder.c_str(), "tmpfs", 0, options) == 0;
    return Mounted;
  }

  // Saving the history to path fails with an error box naming it; the old contents stay.
  void ExpectFailureKeeps(const fs::path& path, const std::string& old, const char* reason) {
    // Gives the history 300 rows, so that the save has more to write than a heading.
    for (int step = 0; step < 300; ++step) Form->button2click(nullptr);
    ErrorBoxWatcher watcher;
    FireEvent([&](TObject*) { Form->SaveHistory(path.string()); }, Form);
    EXPECT_EQ(watcher.Seen().Shown, 1);
    EXPECT_NE(watcher.Seen().Text.find(path.string()), std::string::npos) << watcher.Seen().Text;
    EXPECT_NE(watcher.Seen().Text.find(reason), std::string::npos) << watcher.Seen().Text;
    // Where a folder stands under the name, or nothing at all, there are no old contents to
    // compare and old goes unused.
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(ReadFile(path), old);
    }
    // Looks at the names directly in Folder that begin with ".nerim"; nerim.csv itself has no
    // leading dot and passes.
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
      EXPECT_EQ(entry.path().filename().string().rfind(".nerim", 0), std::string::npos)
          << "a temporary file is left: " << entry.path();
  }

  fs::path Folder;
  bool Mounted = false;
};

TEST_F(SavingFails, ToAReadOnlyFolder) {
  // Root may write whatever the permission bits say, so for root the folder becomes a file system
  // that can be made read-only. Other users cannot mount one, and for them the permissions
  // suffice.
  if (geteuid() == 0 && !MountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a tmpfs";
  WriteFile(Folder / "nerim.csv", "old\n");
  if (Mounted) {
    // A remount keeps the contents, so the file written above is still there. It has to be written
    // first, as nothing can be created afterwards.
    ASSERT_EQ(mount("tmpfs", Folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  } else {
    fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ShowForm();
  // The two ways fail with different system errors, hence the two reasons.
  ExpectFailureKeeps(Folder / "nerim.csv", "old\n",
                     Mounted ? "Das Dateisystem ist schreibgeschützt." : "Keine Berechtigung");
  // Given back before the destructor runs, which could not delete the file from a folder without
  // write permission.
  if (!Mounted) fs::permissions(Folder, fs::perms::owner_all);
}

TEST_F(SavingFails, ToAFullDisk) {
  if (!MountTmpfs("size=16k")) GTEST_SKIP() << "only root may mount a small tmpfs";
  WriteFile(Folder / "nerim.csv", "old\n");
  // A local of the test, so it is closed before the fixture's destructor unmounts; an open file
  // would keep the file system busy.
  std::ofstream filler(Folder / "filler", std::ios::binary);
  const std::string block(1024, 'x');
  // Fills the disk in steps of 1 KiB until a write fails. Without the flush a block could wait in
  // the stream's buffer and the failure would show late.
  while (filler.write(block.data(), std::streamsize(block.size())).flush()) {
  }
  ShowForm();
  ExpectFailureKeeps(Folder / "nerim.csv", "old\n",
                     "Auf dem Datenträger ist nicht genug Platz frei.");
}

TEST_F(SavingFails, OverADirectoryOrADevice) {
  ShowForm();
  // Puts a folder where the file should go, so the target exists but is no regular file.
  fs::create_directory(Folder / "nerim.csv");
  ExpectFailureKeeps(Folder / "nerim.csv", "", "Unter diesem Namen steht ein Ordner.");
  ErrorBoxWatcher watcher;
  FireEvent([&](TObject*) { Form->SaveHistory("/dev/full"); }, Form);
  EXPECT_EQ(watcher.Seen().Text, "Die Datei „/dev/full“ konnte nicht gespeichert werden. Unter "
                                 "diesem Namen steht ein Gerät oder eine andere besondere "
                                 "Datei, die nicht ersetzt werden kann.");
  // The device must still be one: a save that moves a finished file over its target could have
  // replaced it with a regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SavingFails, IntoAMissingFolder) {
  ShowForm();
  const fs::path missing = Folder / "fehlt";
  // The temporary string behind c_str() lives until the whole call is over, so the pointer stays
  // valid inside it.
  ExpectFailureKeeps(missing / "nerim.csv", "",
                     ("Den Ordner „" + missing.string() + "“ gibt es nicht.").c_str());
}

TEST_F(SavingFails, NotOverAnExistingFileThatSavesWell) {
  WriteFile(Folder / "nerim.csv", "old\n");
  ShowForm();
  for (int step = 0; step < 2; ++step) Form->button2click(nullptr);
  Form->SaveHistory((Folder / "nerim.csv").string());
  const std::string saved = ReadFile(Folder / "nerim.csv");
  EXPECT_EQ(saved.rfind("chronon,fish,sharks\n1,", 0), 0u) << saved;
  // Three line ends: the heading and one row for each of the two steps.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);
}

TEST_F(Analysis, TheOceanPictureIsTheBoardWithoutMarginsAndTheChartAPng) {
  ShowForm();
  const fs::path folder = fs::temp_directory_path();
  const fs::path ocean = folder / ("nerim-ocean-" + std::to_string(getpid()) + ".png");
  const fs::path chart = folder / ("nerim-chart-" + std::to_string(getpid()) + ".png");
  Form->SaveOceanPicture(ocean.string());
  Form->SaveChart(chart.string());
  const QImage picture(QString::fromStdString(ocean.string()));
  const TBitmap& board = *Form->BoardBitmap;
  // The 72 cells of 7 pixels and the closing grid line, framed by grid lines, no margin around.
  constexpr int Side = 72 * 7 + 1;
  ASSERT_EQ(picture.size(), QSize(Side, Side));
  // Where the board begins within the bitmap, which is as large as the panel and has margins that
  // the saved picture lacks.
  const TBoardOffsets offsets =
      BoardGeometry(Form->Board, Form->Ocean.FieldSize(), Form->PB1->Width(), Form->PB1->Height())
          .Offsets();
  // Pixel (x, y) of the picture is compared with (x + offsets.X, y + offsets.Y) of the bitmap,
  // stored row by row. ASSERT stops at the first difference; there are 505 * 505 = 255025 pixels.
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x)
      ASSERT_EQ(picture.pixel(x, y),
                board.Pixels()[(y + offsets.Y) * board.Width() + x + offsets.X])
          << x << ", " << y;
  // Walks all four edges at once: each must be the opaque grey of the grid lines.
  for (int k = 0; k < Side; ++k) {
    EXPECT_EQ(picture.pixel(k, 0), 0xFF808080u);
    EXPECT_EQ(picture.pixel(0, k), 0xFF808080u);
    EXPECT_EQ(picture.pixel(k, Side - 1), 0xFF808080u);
    EXPECT_EQ(picture.pixel(Side - 1, k), 0xFF808080u);
  }
  EXPECT_EQ(QImage(QString::fromStdString(chart.string())).size(), QSize(1200, 600));
  fs::remove(ocean);
  fs::remove(chart);
}

} // namespace
