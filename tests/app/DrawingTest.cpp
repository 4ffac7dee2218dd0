// "Zeichnen" on the real form on Qt's offscreen platform: strokes by mouse and finger put newborn
// creatures or water into exactly the cells they cross, widened by the brush, seen in the model's
// arrays and on the screen; the tool window tells what the cell pointed at holds; the history, the
// companion and a kept ocean say that the run was edited; closed, the board takes no stroke.
#include "BoardPainting.h"
#include "CellStroke.h"
#include "Chart.h"
#include "ChartWords.h"
#include "FileText.h"
#include "FormFixture.h"
#include "OceanCensus.h"
#include "PaletteKeys.h"
#include "Snapshot.h"
#include "SnapshotFile.h"

#include <QImage>
#include <QLabel>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gmock/gmock.h>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using TCells = std::set<std::pair<int, int>>;

// The whole state a kept ocean holds: every cell, the hunger, the chronon and the generator.
bool SameOcean(const TOcean& a, const TOcean& b) { return a.Save() == b.Save(); }

class Drawing : public FormTest {
protected:
  void SetUp() override {
    ShowForm();
    Form->Board.Stopped = true;
  }

  QWidget* Board() const { return Form->PB1->Handle(); }
  QWidget* ToolPicture() const { return Form->DrawTool->Handle()->childAt(4, 4); }

  TBoardGeometry Geometry() const {
    return BoardGeometry(Form->Board, Form->Ocean.FieldSize(), Form->PB1->Width(),
                         Form->PB1->Height());
  }
  QPoint CentreOf(int i, int j) const {
    const TRect inside = Geometry().CellInside({i, j});
    return {(inside.Left + inside.Right) / 2, (inside.Top + inside.Bottom) / 2};
  }

  void OpenTool() {
    PressKey(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->DrawTool->Handle()));
    Dispatch();
  }

  // Clicks the palette's tile of this kind or brush width, as the user does.
  void Choose(int row, int k) {
    const int width = ToolPicture()->width();
    const int tileWidth = (width - 32) / 3;
    QTest::mouseClick(ToolPicture(), Qt::LeftButton, {},
                      {8 + k * (tileWidth + 8) + tileWidth / 2, 8 + row * 44 + 18});
    Dispatch();
  }

  // The cells a stroke crosses, widened by the brush, on the board: every cell that a point of the
  // line, sampled far finer than a cell, lies in (Required), and every cell that a point lies in
  // or within a hundredth of a pixel of, where the line passes a corner (Allowed).
  struct TExpected {
    TCells Required, Allowed;
  };
  TExpected Expected(QPoint from, QPoint to, int brush) const {
    const TBoardGeometry geometry = Geometry();
    const int n = geometry.FieldSize();
    const double size = geometry.CellSize();
    const TBoardOffsets offsets = geometry.Offsets();
    TExpected expected;
    const auto add = [&](TCells& cells, double x, double y) {
      const int i = int(std::floor((x - offsets.X) / size)) + 1;
      const int j = int(std::floor((y - offsets.Y) / size)) + 1;
      for (int di = -brush / 2; di <= brush / 2; ++di)
        for (int dj = -brush / 2; dj <= brush / 2; ++dj)
          if (i + di >= 1 && i + di <= n && j + dj >= 1 && j + dj <= n)
            cells.insert({i + di, j + dj});
    };
    for (int k = 0; k <= 20000; ++k) {
      const double t = k / 20000.0;
      const double x = from.x() + (to.x() - from.x()) * t, y = from.y() + (to.y() - from.y()) * t;
      add(expected.Required, x, y);
      for (const double e : {-0.01, 0.01})
        for (const double f : {-0.01, 0.01}) add(expected.Allowed, x + e, y + f);
    }
    return expected;
  }

  // The cells drawn anew as kind (newborn, in both layers) and the cells otherwise changed.
  void ExpectDrawn(const TOcean& before, const TExpected& cells, TCellKind kind) {
    const TOcean& after = Form->Ocean;
    const QImage screen = Board()->grab().toImage();
    const TCell newborn{
        std::uint8_t(kind == TCellKind::Fish), std::uint8_t(kind == TCellKind::Fish),
        std::uint8_t(kind == TCellKind::Shark), std::uint8_t(kind == TCellKind::Shark)};
    const TColor colour = kind == TCellKind::Fish    ? FishColor
                          : kind == TCellKind::Shark ? SharkColor
                                                     : WaterColor;
    int wrong = 0;
    for (int i = 1; i <= after.FieldSize(); ++i)
      for (int j = 1; j <= after.FieldSize(); ++j) {
        const TCell& cell = after.Cells()[i][j];
        const TCell& old = before.Cells()[i][j];
        const bool redrawn = std::memcmp(&cell, &newborn, sizeof cell) == 0;
        if (cells.Allowed.contains({i, j}) && !cells.Required.contains({i, j}) && redrawn) continue;
        if (cells.Required.contains({i, j})) {
          const bool right =
              redrawn && after.Hunger()[i][j] == (kind == TCellKind::Shark) &&
              screen.pixelColor(CentreOf(i, j)).rgb() ==
                  QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16)).rgb();
          if (!right && ++wrong < 5) ADD_FAILURE() << "cell " << i << "," << j << " not drawn";
        } else if (std::memcmp(&cell, &old, sizeof cell) != 0) {
          if (++wrong < 5) ADD_FAILURE() << "cell " << i << "," << j << " changed";
        }
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(Drawing, WithTheToolClosedAClickOrAStrokeChangesNothing) {
  const TOcean before = Form->Ocean;
  const QImage picture = Board()->grab().toImage();
  const std::vector<std::string> counters = CounterLabels();
  QTest::mouseClick(Board(), Qt::LeftButton, {}, CentreOf(10, 10));
  QTest::mousePress(Board(), Qt::LeftButton, {}, CentreOf(20, 20));
  QTest::mouseMove(Board(), CentreOf(40, 30));
  QTest::mouseRelease(Board(), Qt::LeftButton, {}, CentreOf(40, 30));
  Dispatch();
  EXPECT_TRUE(SameOcean(Form->Ocean, before));
  EXPECT_EQ(Board()->grab().toImage(), picture);
  EXPECT_EQ(CounterLabels(), counters);
  EXPECT_FALSE(Form->Edited());
}

TEST_F(Drawing, F4OpensTheToolBesideTheWindowWithItsCheckMark) {
  OpenTool();
  EXPECT_TRUE(Form->M26->Checked());
  const TRect tool = Form->DrawTool->FrameBounds();
  const TRect main = Form->FrameBounds();
  EXPECT_TRUE(tool.Left >= main.Right || tool.Right <= main.Left || tool.Top >= main.Bottom ||
              tool.Bottom <= main.Top)
      << "over the window";
  PressKey(Qt::Key_F4);
  Dispatch();
  EXPECT_FALSE(Form->DrawTool->Visible());
  EXPECT_FALSE(Form->M26->Checked());
}

struct TStroke {
  const char* Name;
  int KindTile;  // 0 fish, 1 shark, 2 water
  int BrushTile; // 0, 1, 2: 1, 3, 9 cells
  int FromI, FromJ, ToI, ToJ;
  bool ByFinger;
};

const TStroke Strokes[] = {
    {"FishOneCellAcross", 0, 0, 3, 10, 70, 10, false},
    {"SharksThreeCellsDiagonally", 1, 1, 5, 60, 50, 7, false},
    {"WaterNineCellsSteeply", 2, 2, 30, 2, 36, 71, false},
    {"FishByFingerAtAShallowSlope", 0, 0, 2, 20, 71, 33, true},
    {"SharksNineByFingerOverTheCorner", 1, 2, 69, 69, 72, 72, true},
};

TEST_F(Drawing, AFastStrokeDrawsEveryCellItCrossesAndNoOther) {
  OpenTool();
  static QPointingDevice* screen = QTest::createTouchDevice();
  for (const TStroke& stroke : Strokes) {
    SCOPED_TRACE(stroke.Name);
    Choose(0, stroke.KindTile);
    Choose(1, stroke.BrushTile);
    const TCellKind kind =
        std::array{TCellKind::Fish, TCellKind::Shark, TCellKind::Water}[stroke.KindTile];
    ASSERT_EQ(Form->DrawChoice(), (TDrawChoice{kind, BrushWidths[stroke.BrushTile]}));
    const TOcean before = Form->Ocean;
    // Off the centres, so that the line runs at its own slope through the cells.
    const QPoint from = CentreOf(stroke.FromI, stroke.FromJ) + QPoint(1, -2);
    const QPoint to = CentreOf(stroke.ToI, stroke.ToJ) + QPoint(-2, 1);
    if (stroke.ByFinger) {
      const QPoint origin = Board()->mapTo(Board()->window(), QPoint(0, 0));
      QTest::touchEvent(Board()->window(), screen).press(0, origin + from);
      QTest::touchEvent(Board()->window(), screen).move(0, origin + to);
      QTest::touchEvent(Board()->window(), screen).release(0, origin + to);
    } else {
      QTest::mousePress(Board(), Qt::LeftButton, {}, from);
      QTest::mouseMove(Board(), to);
      QTest::mouseRelease(Board(), Qt::LeftButton, {}, to);
    }
    Dispatch();
    ExpectDrawn(before, Expected(from, to, BrushWidths[stroke.BrushTile]), kind);
    EXPECT_EQ(CensusOfLabels(CounterLabels()), CountInterior(Form->Ocean));
  }
}

// The run loop dispatches the stroke between its passes: the cells are drawn at once, at the
// chronon the run has reached, and the run goes on from them.
TEST_F(Drawing, AStrokeDuringARunLandsAndTheRunGoesOn) {
  OpenTool();
  int drawnRow = 0;
  std::int32_t drawnAt = 0;
  QTimer::singleShot(30, [&] {
    QTest::mousePress(Board(), Qt::LeftButton, {}, CentreOf(1, 36));
    QTest::mouseMove(Board(), CentreOf(72, 36));
    QTest::mouseRelease(Board(), Qt::LeftButton, {}, CentreOf(72, 36));
    drawnAt = Form->Ocean.Chronon();
    for (int i = 1; i <= 72; ++i) drawnRow += Form->Ocean.Cells()[i][36].FishOld == 1;
    QTimer::singleShot(30, [&] { PressKey(Qt::Key_F2); });
  });
  PressKey(Qt::Key_F2); // returns when the run has stopped
  EXPECT_EQ(drawnRow, 72);
  EXPECT_GT(drawnAt, 1);
  EXPECT_GT(Form->Ocean.Chronon(), drawnAt);
  EXPECT_EQ(Form->History().EditedChronons(), (std::vector<std::int32_t>{drawnAt}));
}

TEST_F(Drawing, TheToolTellsWhatTheCellPointedAtHolds) {
  OpenTool();
  TOceanImage image = Form->Ocean.Save();
  image.Settings.FishBreed = 5;
  image.Settings.SharkBreed = 20;
  image.Settings.SharkStarve = 3;
  const auto put = [&](int i, int j, std::uint8_t fish, std::uint8_t shark, std::int32_t hunger) {
    const std::size_t k = std::size_t(j - 1) * 72 + std::size_t(i - 1);
    image.Fish[k] = fish;
    image.Sharks[k] = shark;
    image.Hunger[k] = hunger;
  };
  put(10, 20, 3, 0, 0);
  put(11, 20, 0, 2, 1);
  put(12, 20, 0, 0, 0);
  put(72, 1, 0, 17, 3);
  put(1, 72, 5, 9, 2);
  Form->Ocean.Open(image);
  const struct {
    int I, J;
    const char* Text;
  } cells[] = {
      {10, 20, "Spalte 10, Zeile 20: Fisch, Brutzähler 3 von 5"},
      {11, 20, "Spalte 11, Zeile 20: Hai, Brutzähler 2 von 20, Hunger 1 von 3"},
      {12, 20, "Spalte 12, Zeile 20: Wasser"},
      {72, 1, "Spalte 72, Zeile 1: Hai, Brutzähler 17 von 20, Hunger 3 von 3"},
      {1, 72,
       "Spalte 1, Zeile 72: Fisch, Brutzähler 5 von 5; Hai, Brutzähler 9 von 20, Hunger 2 von 3"},
  };
  for (const auto& cell : cells) {
    QTest::mouseMove(Board(), CentreOf(cell.I, cell.J));
    Dispatch();
    EXPECT_EQ(Form->DrawTool->Status(), cell.Text);
  }
  QTest::mouseMove(Board(), {2, 2}); // the margin
  Dispatch();
  EXPECT_EQ(Form->DrawTool->Status().rfind("Zeigen Sie", 0), 0u) << Form->DrawTool->Status();
}

// Whatever shortcut the window gains, the tool's keys must not hide it, nor it them.
TEST_F(Drawing, TheToolsKeysAreNoShortcutOfTheWindow) {
  const std::vector<TShortCut> keys = PaletteKeys();
  ASSERT_EQ(keys.size(), 13u); // four arrows, three letters, three digits twice
  for (const TShortCut key : keys) EXPECT_EQ(Form->Menu()->FindShortCut(key), nullptr) << key;
}

// The longest words the tool says, at its size as it opens: whole, below whole tiles.
TEST_F(Drawing, TheToolShowsItsLongestWordsWholeBelowWholeTiles) {
  OpenTool();
  auto* status = Form->DrawTool->Handle()->findChild<QLabel*>();
  const std::string longest[] = {
      "Zeigen Sie auf eine Zelle, um ihren Inhalt zu sehen.",
      "Spalte 520, Zeile 520: Hai, Brutzähler 255 von 255, Hunger 255 von 255",
      "Spalte 520, Zeile 520: Fisch, Brutzähler 255 von 255; Hai, Brutzähler 255 von 255, "
      "Hunger 255 von 255",
  };
  for (const std::string& text : longest) {
    SCOPED_TRACE(text);
    Form->DrawTool->SetStatus(text);
    Dispatch();
    EXPECT_GE(ToolPicture()->height(), DrawPaletteHeight) << "the tiles cut";
    EXPECT_GE(status->height(), status->heightForWidth(status->width())) << "the words cut";
  }
}

// A finger has no hover: held still, it points instead of drawing.
TEST_F(Drawing, AFingerHeldStillTellsWhatTheCellHoldsAndDrawsNothing) {
  OpenTool();
  TOceanImage image = Form->Ocean.Save();
  image.Fish[std::size_t(19) * 72 + 19] = 2;
  image.Sharks[std::size_t(19) * 72 + 19] = 0;
  image.Hunger[std::size_t(19) * 72 + 19] = 0;
  Form->Ocean.Open(image);
  const TOcean before = Form->Ocean;
  static QPointingDevice* screen = QTest::createTouchDevice();
  const QPoint at = Board()->mapTo(Board()->window(), CentreOf(20, 20));
  QTest::touchEvent(Board()->window(), screen).press(0, at);
  const std::string want = "Spalte 20, Zeile 20: Fisch, Brutzähler 2 von " +
                           std::to_string(Form->Ocean.Settings().FishBreed);
  for (int k = 0; k < 100 && Form->DrawTool->Status() != want; ++k) QTest::qWait(20);
  EXPECT_EQ(Form->DrawTool->Status(), want);
  QTest::touchEvent(Board()->window(), screen).release(0, at);
  Dispatch();
  EXPECT_TRUE(SameOcean(Form->Ocean, before));
  EXPECT_FALSE(Form->Edited());
}

// Whatever the run makes of the cell, the tool says it at the next board update.
TEST_F(Drawing, TheToolFollowsTheRunAtTheCellPointedAt) {
  OpenTool();
  QTest::mouseMove(Board(), CentreOf(30, 30));
  Dispatch();
  for (int step = 0; step < 20; ++step) {
    PressKey(Qt::Key_Space);
    Dispatch();
    const TOcean& ocean = Form->Ocean;
    const TCell& cell = ocean.Cells()[30][30];
    std::ostringstream expected;
    expected << "Spalte 30, Zeile 30: ";
    if (cell.FishOld)
      expected << "Fisch, Brutzähler " << int(cell.FishOld) << " von "
               << ocean.Settings().FishBreed;
    else if (cell.SharkOld)
      expected << "Hai, Brutzähler " << int(cell.SharkOld) << " von " << ocean.Settings().SharkBreed
               << ", Hunger " << ocean.Hunger()[30][30] << " von " << ocean.Settings().SharkStarve;
    else
      expected << "Wasser";
    EXPECT_EQ(Form->DrawTool->Status(), expected.str()) << "step " << step;
  }
}

TEST_F(Drawing, TheHistoryAndTheCompanionSayTheRunWasEdited) {
  OpenTool();
  PressKey(Qt::Key_Space);
  Dispatch();
  QTest::mouseClick(Board(), Qt::LeftButton, {}, CentreOf(5, 5));
  Dispatch();
  PressKey(Qt::Key_Space);
  Dispatch();
  const std::int32_t edited = Form->History().EditedChronons().at(0);
  const fs::path path =
      fs::temp_directory_path() / ("nerim-drawn-" + std::to_string(getpid()) + ".csv");
  Form->SaveHistory(path.string());
  const std::string csv = ReadFile(path.string());
  fs::remove(path);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "chronon,fish,sharks,edited");
  EXPECT_NE(csv.find("\n" + std::to_string(edited) + ","), std::string::npos);
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  int marked = 0;
  while (std::getline(lines, line)) {
    const bool mark = line.ends_with(",1");
    marked += mark;
    EXPECT_EQ(mark, line.starts_with(std::to_string(edited) + ",")) << line;
  }
  EXPECT_EQ(marked, 1);
  EXPECT_THAT(Form->StartDescription(), testing::EndsWith(" · von Hand geändert"));
  Form->StartWithSeed(7);
  EXPECT_FALSE(Form->Edited());
  EXPECT_FALSE(Form->History().Edited());
}

// What the screen shows of the companion: a violet line across both plots at the edited chronon's
// place on the chronon axis, and nowhere else.
TEST_F(Drawing, TheCompanionShowsTheMarkAtTheEditedChronon) {
  OpenTool();
  for (int step = 0; step < 30; ++step) PressKey(Qt::Key_Space);
  QTest::mouseClick(Board(), Qt::LeftButton, {}, CentreOf(5, 5));
  for (int step = 0; step < 30; ++step) PressKey(Qt::Key_Space);
  Dispatch();
  const std::int32_t edited = Form->History().EditedChronons().at(0);
  PressKey(Qt::Key_F3);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Companion->Handle()));
  QWidget* picture = Form->Companion->Handle()->childAt(4, 4);
  const auto violet = [](QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 40 && qBlue(pixel) > qGreen(pixel) + 40 &&
           std::abs(qRed(pixel) - qBlue(pixel)) < 30;
  };
  // The plots' frames as the chart lays them out at the picture's size.
  const int width = Form->Companion->PictureWidth(), height = Form->Companion->PictureHeight();
  std::vector<std::uint32_t> scratch(std::size_t(width) * height);
  const TChartParts parts =
      DrawChart(Form->ChartCensus(),
                {Form->StartDescription(), GermanChartWords, Form->History().EditedChronons()},
                scratch.data(), width, height, Form->Companion->PictureScale());
  const TPopulationHistory& history = Form->History();
  const double first = history.Row(0).Chronon, last = history.Row(history.RowCount() - 1).Chronon;
  const double expected =
      parts.Fish.Left + (parts.Fish.Width - 1) * (edited - first) / (last - first);
  // The companion draws on its timer.
  const auto marked = [&](const QImage& shown, const TChartBox& plot) {
    std::vector<int> columns;
    const int y = plot.Top + plot.Height / 3;
    for (int x = plot.Left + 1; x < plot.Left + plot.Width - 1 && shown.width() == width; ++x)
      if (violet(shown.pixel(x, y))) columns.push_back(x);
    return columns;
  };
  QImage shown = picture->grab().toImage();
  for (int k = 0; k < 100 && marked(shown, parts.Fish).empty(); ++k) {
    QTest::qWait(20);
    shown = picture->grab().toImage();
  }
  for (const TChartBox& plot : {parts.Fish, parts.Sharks}) {
    const std::vector<int> columns = marked(shown, plot);
    ASSERT_FALSE(columns.empty()) << "no mark in the plot at " << plot.Top;
    EXPECT_NEAR(columns.front(), expected, 2);
    EXPECT_NEAR(columns.back(), expected, 2);
  }
}

// Opened again, a kept drawn ocean is still an edited one: its history and its title say so.
TEST_F(Drawing, AKeptDrawnOceanOpensAsAnEditedOne) {
  OpenTool();
  QTest::mouseClick(Board(), Qt::LeftButton, {}, CentreOf(5, 5));
  Dispatch();
  const fs::path path =
      fs::temp_directory_path() / ("nerim-drawn-again-" + std::to_string(getpid()) + ".npz");
  Form->SaveOcean(path.string());
  Form->StartWithSeed(9);
  ASSERT_FALSE(Form->Edited());
  Form->OpenOcean(path.string());
  fs::remove(path);
  EXPECT_TRUE(Form->Edited());
  EXPECT_THAT(Form->StartDescription(), testing::EndsWith(" · von Hand geändert"));
  const fs::path csv = path.string() + ".csv";
  Form->SaveHistory(csv.string());
  const std::string text = ReadFile(csv.string());
  fs::remove(csv);
  EXPECT_EQ(text.substr(0, text.find('\n')), "chronon,fish,sharks,edited");
}

// Kept as a snapshot, the drawn ocean goes on in nerim-batch exactly as in the window.
TEST_F(Drawing, ADrawnOceanKeptAndOpenedInNerimBatchGoesOnAsInTheWindow) {
  OpenTool();
  Choose(0, 1);
  Choose(1, 2);
  QTest::mousePress(Board(), Qt::LeftButton, {}, CentreOf(5, 5));
  QTest::mouseMove(Board(), CentreOf(60, 40));
  QTest::mouseRelease(Board(), Qt::LeftButton, {}, CentreOf(60, 40));
  Dispatch();
  const fs::path path =
      fs::temp_directory_path() / ("nerim-drawn-" + std::to_string(getpid()) + ".npz");
  Form->SaveOcean(path.string());
  const TSnapshot kept = OpenSnapshot(path.string());
  EXPECT_TRUE(kept.Edited);
  EXPECT_EQ(static_cast<const TOceanImage&>(kept), Form->Ocean.Save()) << "kept exactly";
  for (int step = 0; step < 30; ++step) {
    PressKey(Qt::Key_Space);
    Dispatch();
  }
  const TPopulationHistory& history = Form->History();
  std::vector<std::string> window;
  for (std::size_t k = 0; k < history.RowCount(); ++k) {
    const TOceanCensus& row = history.Row(k);
    window.push_back(std::to_string(row.Chronon) + "," + std::to_string(row.Fish) + "," +
                     std::to_string(row.Sharks));
  }
  ASSERT_EQ(window.size(), 30u);
  const std::string command = std::string(NERIM_BATCH) + " run --from " + path.string() +
                              " --chronons " + std::to_string(history.Row(29).Chronon);
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, got);
    EXPECT_EQ(pclose(pipe), 0) << command;
  }
  fs::remove(path);
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);
  std::vector<std::string> batch;
  while (std::getline(lines, line)) batch.push_back(line);
  EXPECT_EQ(batch, window);
}

} // namespace
