// The program's window seen through the parts that tell how a run stands. The looks of the run
// button and of the menu's "Simulation" item are learned from the program itself, idle and then
// running, so that a later screenshot can be told apart without reading text.
#pragma once

#include "WindowParts.h"

#include <chrono>

using TLook = std::vector<TRgb>;

class TRunScreen {
public:
  // Waits for the first picture of the seeded ocean.
  explicit TRunScreen(TDesktopSession& session);

  int ClientTop() const { return FClientTop; }
  TLook Look(TRegion region) const;
  // Whether the counters change within the time: a run computes chronons.
  bool CountersChange(std::chrono::milliseconds within = std::chrono::seconds(2)) const;
  // Opens the "Steuerung" menu, takes the look of its first item and closes the menu again.
  TLook RunMenuItemLook() const;
  void ClickOn(TRegion region) const;

private:
  TDesktopSession& FSession;
  int FClientTop = 0;
};

struct TRunLooks {
  TLook IdleButton, RunningButton;
  TLook UncheckedItem, CheckedItem;
};

// Starts a run with F2 and stops it again; the program must be idle before and is idle after.
TRunLooks LearnRunLooks(TDesktopSession& session, const TRunScreen& screen);
