// The real program among other clients of the display: under a window manager, on a screen with a
// fractional scale factor, and with its window destroyed by another client.
#include "NerimWindow.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr const char* Caption = "Nerim-Simulation";

TEST(DesktopEndToEnd, UnderAWindowManagerTheFrameSitsAtTheFormsPositionAndTheTitleNamesIt) {
  TDesktopSession session;
  session.StartWindowManager();
  session.StartProgram(NERIM_PROGRAM, Caption);
  EXPECT_TRUE(WaitUntil(
      [&] {
        return session.FramePosition() == std::pair{241, 47};
      },
      5s))
      << "frame at " << session.FramePosition().first << ", " << session.FramePosition().second;
  EXPECT_EQ(session.Property("_NET_WM_ICON_NAME"), "_NET_WM_ICON_NAME(UTF8_STRING) = \"Nerim\"");
  EXPECT_NE(session.Property("_NET_WM_ICON").find("Icon (64 x 64)"), std::string::npos);
  session.PressKey("Escape");
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

// The widths of the grey runs along the first row of the screenshot that crosses every vertical
// grid line of the board and no horizontal one.
std::vector<int> VerticalLineWidths(const TScreenshot& shot) {
  for (int y = 0; y < shot.Height(); ++y) {
    std::vector<int> widths;
    for (int x = 0; x < shot.Width(); ++x) {
      if (shot.At(x, y) != GridGrey) continue;
      if (x == 0 || shot.At(x - 1, y) != GridGrey) widths.push_back(0);
      ++widths.back();
    }
    if (widths.size() == 73) return widths;
  }
  return {};
}

TEST(DesktopEndToEnd, AtAFractionalScaleFactorEveryGridLineHasTheSameWidth) {
  TDesktopSession session;
  session.StartProgram(NERIM_PROGRAM, Caption, {}, {"QT_SCALE_FACTOR=1.5"});
  std::vector<int> widths;
  ASSERT_TRUE(
      WaitUntil([&] { return !(widths = VerticalLineWidths(session.Screenshot())).empty(); }, 10s))
      << "no row crosses the board's 73 vertical lines";
  EXPECT_EQ(std::count(widths.begin(), widths.end(), widths.front()), 73);
  session.PressKey("Escape");
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

// Half as large again, the window would stand partly off the screen's right edge at its place; it
// moves in, and the companion, finding no room beside it, keeps clear of its title bar.
TEST(DesktopEndToEnd, AtScaleOneAndAHalfBothWindowsOpenInsideTheScreen) {
  constexpr int ScreenWidth = 1280, ScreenHeight = 1024;
  TDesktopSession session;
  session.StartWindowManager();
  session.StartProgram(NERIM_PROGRAM, Caption, {}, {"QT_SCALE_FACTOR=1.5"});
  session.PressKey("F3");
  std::string companion;
  ASSERT_TRUE(WaitUntil(
      [&] { return !(companion = session.FindOtherWindow("Nerim – Populationsverlauf")).empty(); },
      10s));
  const auto inside = [&](const TWindowGeometry& g) {
    return g.X >= 0 && g.Y >= 0 && g.X + g.Width <= ScreenWidth && g.Y + g.Height <= ScreenHeight;
  };
  // The companion is shown first and placed then.
  EXPECT_TRUE(WaitUntil([&] { return inside(session.Geometry(companion)); }, 5s));
  const TWindowGeometry main = session.Geometry();
  EXPECT_TRUE(inside(main)) << main.X << ", " << main.Y << ", " << main.Width << " x "
                            << main.Height;
  EXPECT_GE(main.Width, 771 * 3 / 2);
  EXPECT_GE(session.Geometry(companion).Y, main.Y) << "the companion covers the title bar";
  session.PressKey("Escape");
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(0));
}

class DestroyedWindow : public testing::TestWithParam<bool> {};

// Idle, and during a run, whose loop would otherwise go on for ever.
TEST_P(DestroyedWindow, EndsTheProgramWithExitCodeOne) {
  TDesktopSession session;
  session.StartProgram(NERIM_PROGRAM, Caption);
  if (GetParam()) session.PressKey("F2");
  session.DestroyWindow();
  EXPECT_EQ(session.WaitForExit(10s), std::optional<int>(1));
}

INSTANTIATE_TEST_SUITE_P(DesktopEndToEnd, DestroyedWindow, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "DuringARun" : "Idle");
                         });

} // namespace
