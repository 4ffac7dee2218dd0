/*
 * Watches a run from outside by comparing exact pixels of window regions. Constructing a
 * TRunScreen waits for the seeded board and keeps the client top by which later looks are placed,
 * so the layout must stay as it was then. LearnRunLooks takes the button and the menu item idle,
 * starts a run and takes both again.
 */
#include "RunLooks.h"

#include "NerimWindow.h"

#include <algorithm>
#include <stdexcept>

using namespace std::chrono_literals;

TRunScreen::TRunScreen(TDesktopSession& session) : FSession(session) {
  const bool painted = WaitUntil(
      [&] {
        const TScreenshot shot = FSession.Screenshot();
        // Stored anew on each poll, so the value kept belongs to the picture that ended the wait.
        FClientTop = MenuBarHeight(shot);
        return CountCells(shot, FClientTop).Water < 72 * 72;
      },
      10s);
  if (!painted) throw std::runtime_error("the seeded ocean was never shown");
}

TLook TRunScreen::Look(TRegion region) const { return Crop(FSession.Screenshot(), region); }

bool TRunScreen::CountersChange(std::chrono::milliseconds within) const {
  // The reference is taken on entry, so a change before the call goes unseen.
  const TLook before = Look(CounterLabels(FClientTop));
  return WaitUntil([&] { return Look(CounterLabels(FClientTop)) != before; }, within);
}

// Closed, the item's place shows the white margin above the board; a click on the board, which
// has no mouse handler, closes the menu.
TLook TRunScreen::RunMenuItemLook() const {
  const TRegion item = RunMenuItem(FClientTop);
  const auto open = [](const TLook& look) {
    return std::any_of(look.begin(), look.end(), [](TRgb pixel) { return !(pixel == Water); });
  };
  FSession.ClickAt(MenuBarItemX(FSession.Screenshot(), FClientTop, 1), FClientTop / 2);
  TLook look;
  if (!WaitUntil([&] { return open(look = Look(item)); }, 5s))
    throw std::runtime_error("the menu did not open");
  std::this_thread::sleep_for(200ms); // the first picture of a popup may still be incomplete
  look = Look(item);
  FSession.ClickAt(300, FClientTop + 300);
  if (!WaitUntil([&] { return !open(Look(item)); }, 5s))
    throw std::runtime_error("the menu did not close");
  return look;
}

void TRunScreen::ClickOn(TRegion region) const {
  FSession.ClickAt(region.CentreX(), region.CentreY());
}

TRunLooks LearnRunLooks(TDesktopSession& session, const TRunScreen& screen) {
  TRunLooks looks;
  looks.IdleButton = screen.Look(RunButton(screen.ClientTop()));
  looks.UncheckedItem = screen.RunMenuItemLook();
  session.PressKey("F2");
  // Moving counters prove the run is on; a picture right after the key could still show the idle
  // button.
  if (!screen.CountersChange()) throw std::runtime_error("F2 started no run");
  looks.RunningButton = screen.Look(RunButton(screen.ClientTop()));
  looks.CheckedItem = screen.RunMenuItemLook();
  session.PressKey("F2");
  // Equal looks would match both states in later comparisons, so they are refused here.
  if (looks.IdleButton == looks.RunningButton || looks.UncheckedItem == looks.CheckedItem)
    throw std::runtime_error("a run looks no different from no run");
  return looks;
}
