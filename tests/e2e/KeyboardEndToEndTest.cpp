// The menus by keyboard alone, on the real program under a window manager: F10 and Alt with a
// letter choose the menu bar, a letter chooses an entry, a key with Alt types nothing into a field,
// Esc in the companion closes only the companion, and the history saved through the keyboard and
// the file dialog is nerim-batch's run up to the chronon the counters show.
#include "CounterReading.h"
#include "FileText.h"
#include "NerimWindow.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* WindowTitle = "Nerim-Simulation";
constexpr const char* CompanionTitle = "Nerim – Populationsverlauf";
constexpr int OceanCells = 72 * 72;
// "% Anteil" of the fish, where the focus is when the window opens.
constexpr TRegion FishShareField{569 + 80, 168, 49, 22};

class KeyboardEndToEnd : public testing::Test {
protected:
  void Start(const std::vector<std::string>& arguments, bool manager = true) {
    if (manager) Session.StartWindowManager();
    Session.StartProgram(NERIM_PROGRAM, WindowTitle, arguments);
    ASSERT_TRUE(WaitUntil(
        [&] {
          const TScreenshot shot = Session.Screenshot();
          ClientTop = MenuBarHeight(shot);
          return CountCells(shot, ClientTop).Water < OceanCells;
        },
        10s))
        << "the seeded ocean never showed";
  }

  void Keys(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      Session.PressKey(key);
      std::this_thread::sleep_for(150ms); // a menu opens at its own pace
    }
  }

  bool BoardShows(bool empty) {
    return WaitUntil(
        [&] { return (CountCells(Session.Screenshot(), ClientTop).Water == OceanCells) == empty; },
        5s);
  }

  std::string AwaitWindow(const std::string& caption) {
    std::string window;
    WaitUntil([&] { return !(window = Session.FindOtherWindow(caption)).empty(); }, 10s);
    return window;
  }

  // The field's text in dark pixels; its blinking cursor adds one line at most.
  int DarkPixelsOfField() {
    const TRegion field{FishShareField.Left, ClientTop + FishShareField.Top, FishShareField.Width,
                        FishShareField.Height};
    int dark = 0;
    for (const TRgb& pixel : Crop(Session.Screenshot(), field))
      dark += pixel.Red + pixel.Green + pixel.Blue < 200;
    return dark;
  }

  TDesktopSession Session;
  int ClientTop = 0;
};

TEST_F(KeyboardEndToEnd, EveryMenuCommandIsReachedByKeysAndAltTypesNothing) {
  Start({"--seed", "42"});
  const int fieldBefore = DarkPixelsOfField();
  Keys({"alt+a", "Escape", "Escape", "alt+x", "alt+w"});
  EXPECT_NEAR(DarkPixelsOfField(), fieldBefore, FishShareField.Height) << "Alt typed a letter";

  Keys({"F10", "Right", "Right", "Return", "Return"});
  const std::string companion = AwaitWindow(CompanionTitle);
  ASSERT_FALSE(companion.empty()) << "F10, Right, Right, Enter, Enter opened no companion";
  Session.PressKeyIn(companion, "Escape");
  EXPECT_TRUE(WaitUntil([&] { return Session.FindOtherWindow(CompanionTitle).empty(); }, 5s))
      << "Esc left the companion open";
  EXPECT_EQ(Session.WaitForExit(300ms), std::nullopt) << "Esc in the companion ended the program";

  // "Spielfeld löschen" is the second entry below the first of "Steuerung".
  Keys({"F10", "Right", "Return", "Down", "Down", "Return"});
  EXPECT_TRUE(BoardShows(true)) << "F10 to Spielfeld löschen did not empty the board";
  // Alt+S opens "Steuerung"; "z" chooses "zufällige Ausgangsposition".
  Keys({"alt+s", "z", "Return"});
  EXPECT_TRUE(BoardShows(false)) << "Alt+S, z, Enter made no new start";

  // Alt+E only chooses "Ende"; Esc leaves the bar again, and Alt alone then Enter ends.
  Keys({"alt+e", "Escape"});
  EXPECT_EQ(Session.WaitForExit(300ms), std::nullopt) << "Alt+E ended the program at once";
  Keys({"alt", "Return"});
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

// The counter reader draws the labels as the window shows them without a window manager, whose
// focus changes their look; so this session goes without one.
TEST_F(KeyboardEndToEnd, TheHistorySavedByKeysEndsAtTheChrononTheCountersShow) {
  Start({"--seed", "42"}, false);
  Keys({"space", "space", "space"});
  const fs::path folder = fs::temp_directory_path() / ("nerim-keys-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path saved = folder / "verlauf.csv";
  Keys({"F10", "Right", "Right", "Return", "Down", "Return"}); // "Verlauf speichern…"
  ASSERT_FALSE(AwaitWindow("Verlauf speichern").empty()) << "no file dialog";
  Session.PressFocusedKey("ctrl+a");
  Session.TypeText(saved.string());
  Session.PressFocusedKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved); }, 5s)) << "nothing saved";
  ASSERT_TRUE(WaitUntil([&] { return Session.FindOtherWindow("Verlauf speichern").empty(); }, 5s));

  const std::string csv = ReadFile(saved);
  const int rows = int(std::count(csv.begin(), csv.end(), '\n')) - 1;
  EXPECT_GE(rows, 3);
  EXPECT_EQ(csv, CommandOutput(std::string(NERIM_BATCH) + " run --seed 42 --chronons " +
                               std::to_string(rows)));
  int chronon = 0, fish = 0, sharks = 0;
  const std::size_t lastRow = csv.rfind('\n', csv.size() - 2) + 1;
  ASSERT_EQ(std::sscanf(csv.c_str() + lastRow, "%d,%d,%d", &chronon, &fish, &sharks), 3);
  // Read once the window has painted itself again after the dialog.
  TScreenshot shot = Session.Screenshot();
  WaitUntil(
      [&] {
        shot = Session.Screenshot();
        return ReadCounter(shot, ClientTop, ChrononLabelTop, "Chrononen").has_value();
      },
      5s);
  EXPECT_EQ(ReadCounter(shot, ClientTop, ChrononLabelTop, "Chrononen"), chronon);
  EXPECT_EQ(ReadCounter(shot, ClientTop, FishLabelTop, "Fische"), fish);
  EXPECT_EQ(ReadCounter(shot, ClientTop, SharkLabelTop, "Haie"), sharks);
  const TCellCensus board = CountCells(shot, ClientTop);
  EXPECT_EQ(board.Fish, fish);
  EXPECT_EQ(board.Sharks, sharks);
  fs::remove_all(folder);
  Session.PressKey("Escape");
  EXPECT_EQ(Session.WaitForExit(10s), std::optional<int>(0));
}

} // namespace
