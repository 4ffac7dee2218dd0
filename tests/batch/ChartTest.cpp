// The chart: a PNG of the stated size with the populations in the board's colours.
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

QImage Decode(const std::string& png) {
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                          "PNG");
}

std::vector<TCensusRow> Steady(std::int32_t fish, std::int32_t sharks) {
  std::vector<TCensusRow> rows;
  for (std::int32_t chronon = 1; chronon <= 100; ++chronon) rows.push_back({chronon, fish, sharks});
  return rows;
}

std::vector<TCensusRow> Cycling() {
  std::vector<TCensusRow> rows;
  for (std::int32_t t = 0; t < 3000; ++t) {
    const double phase = t * std::numbers::pi / 40;
    rows.push_back({t + 1, static_cast<std::int32_t>(2500 + 1200 * std::sin(phase)),
                    static_cast<std::int32_t>(300 + 100 * std::cos(phase))});
  }
  return rows;
}

// The topmost row of column x whose pixel has exactly the colour; -1 when none has.
int TopmostIn(const QImage& image, int x, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y)
    if (image.pixelColor(x, y).rgb() == colour.rgb()) return y;
  return -1;
}

bool Shows(const QImage& image, const QColor& colour) {
  for (int x = 0; x < image.width(); ++x)
    if (TopmostIn(image, x, colour) >= 0) return true;
  return false;
}

class ChartOf : public testing::TestWithParam<std::vector<TCensusRow>> {};

TEST_P(ChartOf, IsAPngOfTheStatedSizeShowingBothPopulations) {
  const std::string png = ChartPng(GetParam(), "a run");
  ASSERT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
  const QImage image = Decode(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), ChartWidth);
  EXPECT_EQ(image.height(), ChartHeight);
  EXPECT_TRUE(Shows(image, Fish));
  EXPECT_TRUE(Shows(image, Sharks));
}

INSTANTIATE_TEST_SUITE_P(Runs, ChartOf,
                         testing::Values(Steady(3000, 500), Cycling(),
                                         std::vector<TCensusRow>{{1, 2592, 155}}));

// Left of the legend, a column crosses both curves: the larger population higher up.
TEST(Chart, DrawsTheLargerPopulationHigher) {
  const int column = ChartWidth / 4;
  const QImage moreFish = Decode(ChartPng(Steady(3000, 500), "more fish"));
  const QImage moreSharks = Decode(ChartPng(Steady(400, 2000), "more sharks"));
  ASSERT_GE(TopmostIn(moreFish, column, Fish), 0);
  ASSERT_GE(TopmostIn(moreSharks, column, Sharks), 0);
  EXPECT_LT(TopmostIn(moreFish, column, Fish), TopmostIn(moreFish, column, Sharks));
  EXPECT_LT(TopmostIn(moreSharks, column, Sharks), TopmostIn(moreSharks, column, Fish));
}

TEST(Chart, TheRunCommandWritesItBesideTheCsv) {
  const TScratchDirectory directory;
  const TBatchResult result =
      RunBatch({"run", "--seed", "8", "--chronons", "120", "--csv", directory.File("run.csv"),
                "--plot", directory.File("run.png")});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const QImage image = Decode(ReadFile(directory.File("run.png")));
  EXPECT_EQ(image.size(), QSize(ChartWidth, ChartHeight));
  EXPECT_TRUE(Shows(image, Fish));
  EXPECT_TRUE(Shows(image, Sharks));
  EXPECT_EQ(directory.Entries(), (std::vector<std::string>{"run.csv", "run.png"}));
}

} // namespace
