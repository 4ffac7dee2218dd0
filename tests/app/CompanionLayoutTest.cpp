// The companion's chart at the companion's own sizes, from its smallest to a large one, for a
// history of one chronon and one of ten million, on a plain screen and on screens scaled by 1.5
// and 2, where it is drawn in the screen's pixels: in German, no text cut off or lying on another,
// and all three plots with room to show something.
#include "ChartFont.h"
#include "ChartLayout.h"
#include "ChartWords.h"
#include "FormFixture.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

struct TSize {
  const char* Name;
  int Width, Height; // of the whole companion window
};

void PrintTo(const TSize& size, std::ostream* out) { *out << size.Name; }

const TSize Sizes[] = {{"Smallest", 480, 300}, {"Default", 720, 380}, {"Large", 1600, 1000}};

class ChartDrawing : public FormTest {
protected:
  // The chart as the companion draws it at its picture's size, with the longest title a start has;
  // on a scaled screen the picture has that many times the pixels.
  TChartParts Draw(const TSize& size, const TCensusEnvelope& census, double scale = 1) {
    Form->Companion->Show();
    Form->Companion->SetFrameBounds({0, 0, size.Width, size.Height});
    Dispatch();
    Width = int(std::ceil(Form->Companion->PictureWidth() * scale));
    Height = int(std::ceil(Form->Companion->PictureHeight() * scale));
    Pixels.assign(std::size_t(Width) * std::size_t(Height), 0);
    return DrawChart(census, {Title, GermanChartWords}, Pixels.data(), Width, Height, scale);
  }

  const std::string Title = "Startwert 4294967295 · Anteil Fische 100 %, Haie 100 % · Brutzeit "
                            "2147483647 / 2147483647 · Fastenzeit 255 · Spielvariante 2";
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
};

class CompanionLayout
    : public ChartDrawing,
      public testing::WithParamInterface<std::tuple<TSize, std::int32_t, double>> {};

TEST_P(CompanionLayout, CutsNoTextAndShowsEveryPlot) {
  const auto [size, chronons, scale] = GetParam();
  ShowForm();
  const TChartParts parts = Draw(size, OscillatingHistory(chronons), scale);
  ASSERT_GE(Height, (size.Height - 60) * scale) << "the status line takes the picture's room";
  EXPECT_EQ(ChartLayoutFaults(parts, Width, Height, scale), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Companion, CompanionLayout,
                         testing::Combine(testing::ValuesIn(Sizes), testing::Values(1, 10'000'000),
                                          testing::Values(1.0, 1.5, 2.0, 3.6875)));

// The title comes first, wrapped at the smallest size; a line never begins with the number of the
// word at the end of the line before, nor with a sign that belongs there.
TEST_F(CompanionLayout, TheTitleNeverPartsAWordFromItsNumber) {
  ShowForm();
  for (const double scale : {1.0, 1.5, 2.0}) {
    const TChartParts parts = Draw(Sizes[0], OscillatingHistory(1), scale);
    std::string joined;
    std::size_t lines = 0;
    for (; lines < parts.Labels.size() && joined.size() < Title.size(); ++lines) {
      const std::string& line = parts.Labels[lines].Text;
      if (lines > 0) {
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(line.front())) ||
                     line.starts_with("%") || line.starts_with("/") || line.starts_with("·"))
            << "a line begins with \"" << line << "\" at scale " << scale;
        joined += " ";
      }
      joined += line;
    }
    EXPECT_EQ(joined, Title) << "the title's lines at scale " << scale;
    EXPECT_GT(lines, 1u) << "the title fits one line: the case shows nothing";
  }
}

// The phase portrait's end and start, close together in every direction or both at 0 on an empty
// ocean: each label lies nearer its own marker than the other, and no marker covers a number of
// the axes.
struct TMarkerCase {
  const char* Name;
  TOceanCensus Start, End;
};

void PrintTo(const TMarkerCase& c, std::ostream* out) { *out << c.Name; }

class PortraitMarkers : public ChartDrawing, public testing::WithParamInterface<TMarkerCase> {};

double Distance(const TChartBox& box, double x, double y) {
  return std::hypot(std::max({box.Left - x, 0.0, x - (box.Left + box.Width)}),
                    std::max({box.Top - y, 0.0, y - (box.Top + box.Height)}));
}

TEST_P(PortraitMarkers, LabelsBesideTheirOwnMarkersAndTheAxesClear) {
  ShowForm();
  TCensusEnvelope census;
  census.Add(GetParam().Start);
  census.Add(GetParam().End);
  for (const TSize& size : Sizes) {
    const TChartParts parts = Draw(size, census);
    const auto centre = [](const TChartBox& b) {
      return std::pair{b.Left + b.Width / 2.0, b.Top + b.Height / 2.0};
    };
    const auto [startX, startY] = centre(parts.StartMark);
    const auto [endX, endY] = centre(parts.LastMark);
    for (const TChartLabel& label : parts.Labels) {
      if (label.Text == "Start") {
        EXPECT_LE(Distance(label.Box, startX, startY), Distance(label.Box, endX, endY))
            << size.Name << ": " << Describe(label) << " lies nearer the end";
      }
      if (label.Text == "jetzt") {
        EXPECT_LE(Distance(label.Box, endX, endY), Distance(label.Box, startX, startY))
            << size.Name << ": " << Describe(label) << " lies nearer the start";
      }
      const bool onAxis = !Overlap(label.Box, parts.Phase);
      if (onAxis) {
        for (const TChartBox& mark : {parts.StartMark, parts.LastMark}) {
          EXPECT_FALSE(Overlap(label.Box, mark))
              << size.Name << ": a marker covers " << Describe(label);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Close, PortraitMarkers,
    testing::Values(TMarkerCase{"EndJustRight", {1, 2500, 600}, {2, 2580, 600}},
                    TMarkerCase{"EndJustLeft", {1, 2580, 600}, {2, 2500, 600}},
                    TMarkerCase{"EndJustAbove", {1, 2500, 600}, {2, 2500, 630}},
                    TMarkerCase{"EndJustBelow", {1, 2500, 630}, {2, 2500, 600}},
                    TMarkerCase{"EmptyOcean", {1, 0, 0}, {2, 0, 0}}));

// The chart's texts as large as the forms' beside them, at the scales of scaled screens and of the
// page fitted to a 1440p, a 4K screen, a 1080p one at 200 % and a 4K one at 150 %.
TEST(ChartFont, AsLargeAsTheFormsTextAtEveryScale) {
  const int plain = TChartFont(1).Line();
  for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.4375, 2.71875, 3.6875, 5.54688}) {
    const double ratio = TChartFont(scale).Line() / (plain * scale);
    EXPECT_TRUE(ratio > 0.85 && ratio < 1.15)
        << "at " << scale << " the lines are " << ratio << " of the forms'";
  }
}

// Every word the chart writes is German, and large numbers are grouped the German way.
TEST_F(CompanionLayout, SpeaksGerman) {
  ShowForm();
  const TChartParts parts = Draw(Sizes[1], OscillatingHistory(10'000'000));
  std::string all;
  for (const TChartLabel& label : parts.Labels) all += label.Text + "\n";
  for (const char* word : {"Fische", "Haie", "Chronon", "Phasenporträt", "Bänder", "Start", "jetzt",
                           ".000.000", "8.192"})
    EXPECT_NE(all.find(word), std::string::npos) << word << " missing in\n" << all;
  for (const char* word : {"fish", "sharks", "chronon\n", "now", "start", "phase", "bands"})
    EXPECT_EQ(all.find(word), std::string::npos) << word << " in\n" << all;
}

// The chart brings its own typeface, which has only the characters baked into it: a character
// missing there would show as '?'. The digits, the grouping dot and the ellipsis that shortens a
// turned label come into every chart, and a start's description into the title.
TEST(ChartFont, WritesEveryWordOfBothLanguagesAndTheTitles) {
  for (const TChartWords& words : {GermanChartWords, EnglishChartWords()})
    for (const std::string& word :
         {words.Fish, words.Sharks, words.Chronon, words.PhasePortrait, words.Fading,
          words.OnePointPerChronon, words.Bands, words.Start, words.Last})
      EXPECT_TRUE(TChartFont::Writes(word)) << word;
  for (const char* text :
       {"0123456789.…-", "Startwert 42 · Anteil Fische 50 %, Haie 3 % · Brutzeit "
                         "6 / 12 · Fastenzeit 3 · Spielvariante 2"})
    EXPECT_TRUE(TChartFont::Writes(text)) << text;
  for (const char* missing : {"€", "→", "\xff"})
    EXPECT_FALSE(TChartFont::Writes(missing)) << missing;
}

} // namespace
