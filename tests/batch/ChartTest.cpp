// The chart: a PNG of the stated size with each population in the board's colours on a scale of
// its own, long runs as bands, and the phase portrait's start and end marked.
#include "Chart.h"

#include "BatchProcess.h"
#include "Printers.h"

#include <QColor>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

const QColor Fish(64, 64, 255);
const QColor Sharks(208, 0, 0);
const QColor Start(0, 160, 0);
const QColor End(230, 120, 0);
// A column of the time series, left of the phase portrait.
constexpr int Column = ChartWidth / 4;

QImage Decode(const std::string& png) {
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                          "PNG");
}

using TRows = std::vector<TCensusRow>;

QImage Chart(const TRows& rows) {
  TCensusEnvelope envelope;
  for (const TCensusRow& row : rows) envelope.Add(row);
  return Decode(ChartPng(envelope, "a run"));
}

TRows Steady(std::int32_t fish, std::int32_t sharks) {
  TRows rows;
  for (std::int32_t chronon = 1; chronon <= 100; ++chronon) rows.push_back({chronon, fish, sharks});
  return rows;
}

// Fish from 1000 up to 3000, sharks from 400 down to 100.
TRows RisingRows() {
  TRows rows;
  for (std::int32_t t = 0; t <= 200; ++t) rows.push_back({t + 1, 1000 + 10 * t, 400 - 3 * t / 2});
  return rows;
}

TRows Cycling(std::int32_t chronons) {
  TRows rows;
  for (std::int32_t t = 0; t < chronons; ++t) {
    const double phase = t * std::numbers::pi / 40;
    rows.push_back({t + 1, static_cast<std::int32_t>(2500 + 1200 * std::sin(phase)),
                    static_cast<std::int32_t>(300 + 100 * std::cos(phase))});
  }
  return rows;
}

// The topmost and bottommost rows of column x whose pixel has exactly the colour; -1 when none.
int TopmostIn(const QImage& image, int x, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y)
    if (image.pixelColor(x, y).rgb() == colour.rgb()) return y;
  return -1;
}

int BottommostIn(const QImage& image, int x, const QColor& colour) {
  for (int y = image.height() - 1; y >= 0; --y)
    if (image.pixelColor(x, y).rgb() == colour.rgb()) return y;
  return -1;
}

bool Shows(const QImage& image, const QColor& colour) {
  for (int x = 0; x < image.width(); ++x)
    if (TopmostIn(image, x, colour) >= 0) return true;
  return false;
}

// The middle of all pixels of exactly the colour.
QPointF CentreOf(const QImage& image, const QColor& colour) {
  QPointF sum;
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).rgb() == colour.rgb()) {
        sum += QPointF(x, y);
        ++count;
      }
  return count ? sum / count : QPointF(-1, -1);
}

class ChartOf : public testing::TestWithParam<TRows> {};

TEST_P(ChartOf, IsAPngOfTheStatedSizeShowingBothPopulationsAndBothEnds) {
  TCensusEnvelope envelope;
  for (const TCensusRow& row : GetParam()) envelope.Add(row);
  const std::string png = ChartPng(envelope, "a run");
  ASSERT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
  const QImage image = Decode(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), ChartWidth);
  EXPECT_EQ(image.height(), ChartHeight);
  EXPECT_TRUE(Shows(image, Fish));
  EXPECT_TRUE(Shows(image, Sharks));
  EXPECT_TRUE(Shows(image, Start));
  EXPECT_TRUE(Shows(image, End));
}

// A run of one chronon once drew nothing visible.
INSTANTIATE_TEST_SUITE_P(Runs, ChartOf,
                         testing::Values(Steady(3000, 500), Cycling(3000), Cycling(200'000),
                                         TRows{{1, 2592, 155}}));

// Within a panel, more is higher.
TEST(Chart, DrawsALargerCountHigher) {
  const QImage image = Chart(RisingRows());
  const int early = ChartWidth / 8;
  const int late = ChartWidth / 2;
  EXPECT_LT(TopmostIn(image, late, Fish), TopmostIn(image, early, Fish));
  EXPECT_GT(TopmostIn(image, late, Sharks), TopmostIn(image, early, Sharks));
}

// On the fish's scale, 50 sharks would lie flat at the bottom; on their own they top their panel
// just as 500 do.
TEST(Chart, GivesTheSharksAScaleOfTheirOwn) {
  const QImage few = Chart(Steady(3000, 50));
  const QImage many = Chart(Steady(3000, 500));
  ASSERT_GE(TopmostIn(few, Column, Sharks), 0);
  EXPECT_EQ(TopmostIn(few, Column, Sharks), TopmostIn(many, Column, Sharks));
  EXPECT_EQ(TopmostIn(few, Column, Fish), TopmostIn(many, Column, Fish));
}

// A short run crosses a column once; a long one fills it from its least to its greatest count.
TEST(Chart, DrawsALongRunAsABand) {
  const QImage shortRun = Chart(Cycling(300));
  const QImage longRun = Chart(Cycling(200'000));
  EXPECT_LT(BottommostIn(shortRun, Column, Fish) - TopmostIn(shortRun, Column, Fish), 10);
  EXPECT_GT(BottommostIn(longRun, Column, Fish) - TopmostIn(longRun, Column, Fish), 100);
}

// The ramp starts with few fish and many sharks and ends the other way round.
TEST(Chart, MarksWhereThePhasePortraitStartsAndEnds) {
  const QImage image = Chart(RisingRows());
  const QPointF start = CentreOf(image, Start);
  const QPointF end = CentreOf(image, End);
  EXPECT_GT(start.x(), 780);
  EXPECT_LT(start.x(), end.x());
  EXPECT_LT(start.y(), end.y());
}

// Each edited chronon is a line across both panels at its place on the chronon axis; the other
// columns have none, and a chart without edits has no such line at all.
TEST(Chart, MarksTheChrononsChangedByHand) {
  TCensusEnvelope envelope;
  for (const TCensusRow& row : Steady(3000, 500)) envelope.Add(row);
  std::vector<std::uint32_t> pixels(std::size_t(ChartWidth) * ChartHeight);
  const std::vector<std::int32_t> edited{1, 50, 51, 100};
  const TChartParts parts = DrawChart(envelope, {"a run", EnglishChartWords(), edited},
                                      pixels.data(), ChartWidth, ChartHeight);
  ASSERT_EQ(parts.EditMarks.size(), 4u);
  const auto at = [&](int x, int y) { return pixels[std::size_t(y) * ChartWidth + x]; };
  const int fishMiddle = parts.Fish.Top + parts.Fish.Height / 3;
  const int sharksMiddle = parts.Sharks.Top + parts.Sharks.Height / 3;
  EXPECT_EQ(parts.EditMarks.front(), parts.Fish.Left);
  const int middle = parts.EditMarks[1];
  EXPECT_NEAR(middle, parts.Fish.Left + parts.Fish.Width * 49 / 99, 1);
  for (const int column : parts.EditMarks) {
    if (column >= parts.Fish.Left + parts.Fish.Width - 1) continue; // on the frame
    EXPECT_NE(at(column, fishMiddle), 0xFFFFFFFFu) << column;
    EXPECT_NE(at(column, sharksMiddle), 0xFFFFFFFFu) << column;
  }
  EXPECT_EQ(at(middle - 20, fishMiddle), 0xFFFFFFFFu);
  const TChartParts plain =
      DrawChart(envelope, {"a run", EnglishChartWords()}, pixels.data(), ChartWidth, ChartHeight);
  EXPECT_TRUE(plain.EditMarks.empty());
  EXPECT_EQ(at(middle, fishMiddle), 0xFFFFFFFFu);
}

TEST(Chart, TheRunCommandWritesItBesideTheCsvWithoutAWordOnStandardError) {
  const TScratchDirectory directory;
  const TBatchResult result =
      RunBatch({.Arguments = {"run", "--seed", "8", "--chronons", "120", "--csv",
                              directory.File("run.csv"), "--plot", directory.File("run.png")},
                .UnsetVariables = {"XDG_RUNTIME_DIR", "TMPDIR"},
                .SetVariables = {"TMPDIR=" + directory.File("")}});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  const QImage image = Decode(ReadFile(directory.File("run.png")));
  EXPECT_EQ(image.size(), QSize(ChartWidth, ChartHeight));
  EXPECT_TRUE(Shows(image, Fish));
  EXPECT_TRUE(Shows(image, Sharks));
  // Nothing but the two files is left in the folder.
  EXPECT_EQ(directory.Entries(), (std::vector<std::string>{"run.csv", "run.png"}));
}

} // namespace
