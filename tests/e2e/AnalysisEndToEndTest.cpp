// "Auswertung" on the real program: the companion opens beside the window and follows a run in
// both populations' colours, F3 closes it from within, and the history saved through the real
// file dialog holds the rows nerim-batch computes for the same seed.
#include "FileText.h"
#include "NerimWindow.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* CompanionCaption = "Nerim – Populationsverlauf";
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;

int CountColour(const TScreenshot& shot, TRgb colour) {
  int count = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) count += shot.At(x, y) == colour;
  return count;
}

class AnalysisEndToEnd : public ::testing::Test {
protected:
  void Start(const std::vector<std::string>& arguments = {}) {
    Session.StartProgram(NERIM_PROGRAM, "Nerim-Simulation", arguments);
    ASSERT_TRUE(WaitUntil(
        [&] {
          const TScreenshot shot = Session.Screenshot();
          MenuBar = MenuBarHeight(shot);
          return CountCells(shot, MenuBar).Water < 72 * 72;
        },
        10s))
        << "the seeded ocean never showed";
  }

  std::string AwaitWindow(const std::string& caption) {
    std::string window;
    WaitUntil([&] { return !(window = Session.FindOtherWindow(caption)).empty(); }, 10s);
    return window;
  }

  TDesktopSession Session;
  int MenuBar = 0;
};

TEST_F(AnalysisEndToEnd, TheCompanionOpensBesideTheWindowAndARunDrawsBothPopulations) {
  Start();
  Session.PressKey("F3");
  const std::string companion = AwaitWindow(CompanionCaption);
  ASSERT_FALSE(companion.empty()) << "F3 opened no companion";

  // The program shows the companion first and places it then; until then it may stand anywhere.
  const bool apart =
      WaitUntil([&] { return !Overlap(Session.Geometry(), Session.Geometry(companion)); }, 5s);
  const TWindowGeometry beside = Session.Geometry(companion);
  EXPECT_TRUE(apart) << "the companion covers the window";
  EXPECT_GE(beside.X, 0);
  EXPECT_GE(beside.Y, 0);
  EXPECT_LE(beside.X + beside.Width, ScreenWidth);
  EXPECT_LE(beside.Y + beside.Height, ScreenHeight);

  // The labels are drawn in both colours from the first picture on; the curves add many more.
  TScreenshot before = Session.Screenshot(companion);
  ASSERT_TRUE(WaitUntil(
      [&] {
        before = Session.Screenshot(companion);
        return CountColour(before, FishBlue) > 0 && CountColour(before, SharkRed) > 0;
      },
      5s))
      << "the companion shows no chart";
  const int fishBefore = CountColour(before, FishBlue);
  const int sharksBefore = CountColour(before, SharkRed);
  Session.PressKey("F2");
  TScreenshot during = before;
  const bool drawn = WaitUntil(
      [&] {
        during = Session.Screenshot(companion);
        return CountColour(during, FishBlue) > fishBefore + 200 &&
               CountColour(during, SharkRed) > sharksBefore + 200;
      },
      10s);
  Session.PressKey("F2");
  during.SavePng(std::string(NERIM_ARTIFACTS) + "/companion.png");
  EXPECT_TRUE(drawn) << "fish " << fishBefore << " -> " << CountColour(during, FishBlue)
                     << ", sharks " << sharksBefore << " -> " << CountColour(during, SharkRed);

  Session.PressKeyIn(companion, "F3");
  EXPECT_TRUE(WaitUntil([&] { return Session.FindOtherWindow(CompanionCaption).empty(); }, 5s))
      << "F3 in the companion did not close it";
}

TEST_F(AnalysisEndToEnd, TheHistorySavedThroughTheFileDialogIsNerimBatchsRun) {
  constexpr int Seed = 4711;
  constexpr int Steps = 25;
  Start({"--seed", std::to_string(Seed)});
  for (int step = 0; step < Steps; ++step) Session.PressKey("space");

  const fs::path folder = fs::temp_directory_path() / ("nerim-e2e-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path saved = folder / "verlauf.csv";
  Session.ClickAt(MenuBarItemX(Session.Screenshot(), MenuBar, 2), MenuBar / 2); // "Auswertung"
  std::this_thread::sleep_for(300ms);
  for (const char* key : {"Down", "Down", "Return"}) Session.PressKey(key); // "Verlauf speichern…"
  const std::string dialog = AwaitWindow("Verlauf speichern");
  ASSERT_FALSE(dialog.empty()) << "no file dialog";
  Session.PressFocusedKey("ctrl+a");
  Session.TypeText(saved.string());
  Session.PressFocusedKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return Session.FindOtherWindow("Verlauf speichern").empty(); }, 5s))
      << "the dialog stayed open";

  ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved); }, 5s)) << "nothing saved";
  // Each single step shows its chronon and computes the next, which the repaint after it shows:
  // the board, and so the history, ends one chronon past the steps.
  const std::string expected =
      CommandOutput(std::string(NERIM_BATCH) + " run --seed " + std::to_string(Seed) +
                    " --chronons " + std::to_string(Steps + 1));
  ASSERT_EQ(expected.rfind("chronon,fish,sharks\n", 0), 0u) << expected;
  EXPECT_EQ(ReadFile(saved), expected);
  fs::remove_all(folder);
}

} // namespace
