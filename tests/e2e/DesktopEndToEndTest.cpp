// The real program among other clients of the display: under a window manager on screens of two
// sizes and three scales, and with its window destroyed by another client.
#include "NerimWindow.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr const char* Caption = "Nerim-Simulation";

struct TScreen {
  const char* Name;
  int Width, Height;
  const char* Scale;
  bool RoomBeside; // for the companion and its frame on some side of the main window
};

void PrintTo(const TScreen& screen, std::ostream* out) { *out << screen.Name; }

class Placement : public testing::TestWithParam<TScreen> {};

std::string Describe(const TWindowGeometry& g) {
  return std::to_string(g.X) + ", " + std::to_string(g.Y) + ", " + std::to_string(g.Width) + " x " +
         std::to_string(g.Height);
}

bool Inside(const TWindowGeometry& g, int screenWidth, int screenHeight) {
  return g.X >= 0 && g.Y >= 0 && g.X + g.Width <= screenWidth && g.Y + g.Height <= screenHeight;
}

// The program under openbox, which frames its windows as desktops do, at a scale of Qt's.
void StartUnderWindowManager(TDesktopSession& session, const char* scale) {
  session.StartWindowManager();
  session.StartProgram(NERIM_PROGRAM, Caption, {}, {std::string("QT_SCALE_FACTOR=") + scale});
}

// Under a window manager, the main window's frame stands where 241, 47 puts it on a screen that is
// not scaled, at any scale, moved in only as far as keeps it whole on the screen; the companion's
// frame beside it wherever a side has room for it, else below the main window's title bar; the
// title and icon name the program.
TEST_P(Placement, BothFramesOpenWholeOnTheScreenAndApart) {
  const TScreen& screen = GetParam();
  TDesktopSession session(screen.Width, screen.Height);
  StartUnderWindowManager(session, screen.Scale);
  const auto inside = [&](const TWindowGeometry& g) {
    return Inside(g, screen.Width, screen.Height);
  };
  // Within a pixel: the client area is placed in whole units of the layout.
  const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
  TWindowGeometry main{};
  EXPECT_TRUE(WaitUntil(
      [&] {
        main = session.FrameGeometry();
        return inside(main) && near(main.X, std::min(241, screen.Width - main.Width)) &&
               near(main.Y, std::min(47, screen.Height - main.Height));
      },
      5s))
      << "main window's frame at " << Describe(main);
  EXPECT_EQ(session.Property("_NET_WM_ICON_NAME"), "_NET_WM_ICON_NAME(UTF8_STRING) = \"Nerim\"");
  EXPECT_NE(session.Property("_NET_WM_ICON").find("Icon (64 x 64)"), std::string::npos);

  session.PressKey("F3");
  std::string companion;
  ASSERT_TRUE(WaitUntil(
      [&] { return !(companion = session.FindOtherWindow("Nerim – Populationsverlauf")).empty(); },
      10s));
  TWindowGeometry beside{};
  EXPECT_TRUE(WaitUntil(
      [&] {
        beside = session.FrameGeometry(companion);
        return inside(beside) && (!screen.RoomBeside || !Overlap(beside, main));
      },
      5s))
      << "companion's frame at " << Describe(beside) << ", main window's at " << Describe(main);
  EXPECT_GE(session.Geometry(companion).Y, session.Geometry().Y)
      << "the companion covers the title bar";
  session.PressKey("Escape");
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

// Below the main window on the smaller screen, right of it on the larger; at 1.5 and 2 neither
// side has room.
INSTANTIATE_TEST_SUITE_P(DesktopEndToEnd, Placement,
                         testing::Values(TScreen{"Unscaled", 1280, 1024, "1", true},
                                         TScreen{"UnscaledWide", 1920, 1200, "1", true},
                                         TScreen{"OneAndAHalf", 1280, 1024, "1.5", false},
                                         TScreen{"OneAndAHalfWide", 1920, 1200, "1.5", false},
                                         TScreen{"DoubleWide", 1920, 1200, "2", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TToolScreen {
  const char* Name;
  int Width, Height;
  const char* Scale;
  const char* FirstKey; // the tool window opened first
  const char* SecondKey;
};

void PrintTo(const TToolScreen& screen, std::ostream* out) { *out << screen.Name; }

class ToolPlacement : public testing::TestWithParam<TToolScreen> {};

// Both tool windows open on a laptop's screen, where neither finds a side of the main window with
// room for it whole: each frame whole on the screen and neither over the other, also for the first
// one closed and opened again, when Qt knows its frame already.
TEST_P(ToolPlacement, BothToolWindowsOpenWholeOnTheScreenAndApart) {
  const TToolScreen& screen = GetParam();
  TDesktopSession session(screen.Width, screen.Height);
  StartUnderWindowManager(session, screen.Scale);
  const auto inside = [&](const TWindowGeometry& g) {
    return Inside(g, screen.Width, screen.Height);
  };
  const auto open = [&](const char* key, const char* caption) {
    session.PressKey(key);
    std::string window;
    EXPECT_TRUE(
        WaitUntil([&] { return !(window = session.FindOtherWindow(caption)).empty(); }, 10s))
        << caption;
    return window;
  };
  const auto captionOf = [](const std::string& key) {
    return key == "F3" ? "Nerim – Populationsverlauf" : "Nerim – Zeichnen";
  };
  const std::string first = open(screen.FirstKey, captionOf(screen.FirstKey));
  const std::string second = open(screen.SecondKey, captionOf(screen.SecondKey));
  ASSERT_FALSE(first.empty() || second.empty());
  const auto wholeAndApart = [&](const std::string& a, const std::string& b, const char* when) {
    TWindowGeometry frameA{}, frameB{};
    EXPECT_TRUE(WaitUntil(
        [&] {
          frameA = session.FrameGeometry(a);
          frameB = session.FrameGeometry(b);
          return inside(frameA) && inside(frameB) && !Overlap(frameA, frameB);
        },
        5s))
        << when << ": frames at " << Describe(frameA) << " and " << Describe(frameB);
  };
  wholeAndApart(first, second, "both opened");
  session.PressKey(screen.FirstKey);
  ASSERT_TRUE(
      WaitUntil([&] { return session.FindOtherWindow(captionOf(screen.FirstKey)).empty(); }, 5s));
  const std::string again = open(screen.FirstKey, captionOf(screen.FirstKey));
  ASSERT_FALSE(again.empty());
  wholeAndApart(again, second, "the first opened again");
  session.PressKey("Escape");
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

// 1366 x 768 in the layout's units on a screen of twice as many pixels, and at 1.5 and 1.
INSTANTIATE_TEST_SUITE_P(
    DesktopEndToEnd, ToolPlacement,
    testing::Values(TToolScreen{"DoubleLaptopCompanionFirst", 2732, 1536, "2", "F3", "F4"},
                    TToolScreen{"DoubleLaptopToolFirst", 2732, 1536, "2", "F4", "F3"},
                    TToolScreen{"OneAndAHalfLaptopToolFirst", 2732, 1536, "1.5", "F4", "F3"},
                    TToolScreen{"LaptopCompanionFirst", 1366, 768, "1", "F3", "F4"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TRun {
  int Start, Length;
  int End() const { return Start + Length; }
};

// The grid lines of the board that the first row of the screenshot crossing all 73 vertical ones
// and no horizontal one meets; or, across, the first column's meeting all 73 horizontal ones.
std::vector<TRun> GridLines(const TScreenshot& shot, bool across) {
  const int lines = across ? shot.Width() : shot.Height();
  const int length = across ? shot.Height() : shot.Width();
  for (int line = 0; line < lines; ++line) {
    std::vector<TRun> runs;
    for (int i = 0; i < length; ++i) {
      const auto grey = [&](int at) {
        return (across ? shot.At(line, at) : shot.At(at, line)) == GridGrey;
      };
      if (!grey(i)) continue;
      if (i == 0 || !grey(i - 1)) runs.push_back({i, 0});
      ++runs.back().Length;
    }
    if (runs.size() == 73) return runs;
  }
  return {};
}

// Half as large again, the board fills its box: the lines all of one width, the cells within one
// screen pixel of each other, and at every cell's centre a colour of the board, nothing blended.
TEST(DesktopEndToEnd, AtAFractionalScaleFactorTheBoardFillsItsBoxCrisply) {
  TDesktopSession session;
  session.StartProgram(NERIM_PROGRAM, Caption, {}, {"QT_SCALE_FACTOR=1.5"});
  std::optional<TScreenshot> shot;
  std::vector<TRun> columns, rows;
  ASSERT_TRUE(WaitUntil(
      [&] {
        shot = session.Screenshot();
        columns = GridLines(*shot, false);
        rows = GridLines(*shot, true);
        return !columns.empty() && !rows.empty();
      },
      10s))
      << "no row or column crosses the board's 73 lines";
  for (const auto* lines : {&columns, &rows}) {
    EXPECT_EQ(std::count_if(lines->begin(), lines->end(),
                            [&](const TRun& run) { return run.Length == lines->front().Length; }),
              73);
    std::vector<int> cells;
    for (std::size_t i = 0; i + 1 < lines->size(); ++i)
      cells.push_back((*lines)[i + 1].Start - (*lines)[i].End());
    EXPECT_LE(*std::max_element(cells.begin(), cells.end()) -
                  *std::min_element(cells.begin(), cells.end()),
              1);
  }
  constexpr int UnscaledBoardWidth = 505;
  EXPECT_GE((columns.back().End() - columns.front().Start) * 100, UnscaledBoardWidth * 145);
  int blended = 0;
  for (std::size_t i = 0; i + 1 < columns.size(); ++i)
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
      const TRgb centre = shot->At((columns[i].End() + columns[i + 1].Start) / 2,
                                   (rows[j].End() + rows[j + 1].Start) / 2);
      blended += centre != FishBlue && centre != SharkRed && centre != Water;
    }
  EXPECT_EQ(blended, 0);
  session.PressKey("Escape");
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

// Half as large again, an ocean of one-pixel cells fills its box as the window's does: its fish
// and sharks spread over half as many screen pixels again as the board has, and every screen pixel
// between them shows a cell's own colour, none a blend of two.
TEST(DesktopEndToEnd, AtAFractionalScaleFactorOnePixelCellsFillTheBoxUnblended) {
  constexpr int Size = 520;
  TDesktopSession session;
  session.StartProgram(NERIM_PROGRAM, Caption, {"--size", std::to_string(Size)},
                       {"QT_SCALE_FACTOR=1.5"});
  const auto creature = [](TRgb colour) { return colour == FishBlue || colour == SharkRed; };
  std::optional<TScreenshot> shot;
  int left = 0, right = 0, top = 0, bottom = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        shot = session.Screenshot();
        left = shot->Width(), right = -1, top = shot->Height(), bottom = -1;
        for (int y = 0; y < shot->Height(); ++y)
          for (int x = 0; x < shot->Width(); ++x)
            if (creature(shot->At(x, y))) {
              left = std::min(left, x), right = std::max(right, x);
              top = std::min(top, y), bottom = std::max(bottom, y);
            }
        return right - left >= Size * 145 / 100;
      },
      10s))
      << "the creatures span " << right - left + 1 << " screen pixels";
  EXPECT_LE(right - left, Size * 3 / 2);
  EXPECT_GE(bottom - top, Size * 145 / 100);
  int blended = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      blended += !creature(shot->At(x, y)) && shot->At(x, y) != Water;
  EXPECT_EQ(blended, 0);
  session.PressKey("Escape");
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

// What reaches the program before its window is destroyed: nothing, a start it runs, or a start
// that arrives in the same batch of events as the destruction.
enum class TBeforeDestruction { Nothing, Run, StartQueuedWithIt };

class DestroyedWindow : public testing::TestWithParam<TBeforeDestruction> {};

// The program ends although a run's loop would otherwise go on for ever, and a start still
// queued behind the destruction begins none.
TEST_P(DestroyedWindow, EndsTheProgramWithExitCodeOne) {
  TDesktopSession session;
  session.StartProgram(NERIM_PROGRAM, Caption);
  switch (GetParam()) {
  case TBeforeDestruction::Nothing:
    session.DestroyWindow();
    break;
  case TBeforeDestruction::Run:
    session.PressKey("F2");
    session.DestroyWindow();
    break;
  case TBeforeDestruction::StartQueuedWithIt: {
    const TStoppedProgram stopped(session.ProgramId());
    session.PressKey("F2");
    session.DestroyWindow();
  } break;
  }
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(1));
}

const char* NameOf(TBeforeDestruction before) {
  switch (before) {
  case TBeforeDestruction::Nothing:
    return "Idle";
  case TBeforeDestruction::Run:
    return "DuringARun";
  case TBeforeDestruction::StartQueuedWithIt:
    return "StartQueuedWithIt";
  }
  return "";
}

void PrintTo(TBeforeDestruction before, std::ostream* out) { *out << NameOf(before); }

INSTANTIATE_TEST_SUITE_P(DesktopEndToEnd, DestroyedWindow,
                         testing::Values(TBeforeDestruction::Nothing, TBeforeDestruction::Run,
                                         TBeforeDestruction::StartQueuedWithIt),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// "Ende" by Esc with a start queued right behind it: the program ends rather than running on
// with no window.
TEST(DesktopEndToEnd, AStartQueuedBehindTheEndBeginsNoRun) {
  TDesktopSession session;
  session.StartProgram(NERIM_PROGRAM, Caption);
  {
    const TStoppedProgram stopped(session.ProgramId());
    session.PressKey("Escape");
    session.PressKey("F2");
  }
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

} // namespace
