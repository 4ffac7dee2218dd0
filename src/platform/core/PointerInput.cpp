/*
 * Forwards a control's raw pointer calls to its tracker and passes the resulting events to the
 * handler through CallGuarded. When the tracker's Press returns true, a timer starts whose tick
 * calls Hold.
 */
#include "PointerInput.h"

#include "Guard.h"
#include "Timers.h"

TPointerInput::TPointerInput(TComponent& control, const TPointerHandler& handler)
    : Control(control), Handler(handler), Tracker([this](const TPointerEvent& event) {
        // Handler is a reference, tested at each event, so an empty one drops the event.
        if (Handler) CallGuarded([&] { Handler(&Control, event); });
      }) {}

void TPointerInput::Press(int pointer, TPointerKind kind, bool primary, int x, int y) {
  if (Tracker.Press(pointer, kind, primary, x, y)) StartHoldTimer();
}

void TPointerInput::Move(int pointer, TPointerKind kind, int x, int y) {
  Tracker.Move(pointer, kind, x, y);
}

void TPointerInput::Release(int pointer, int x, int y) { Tracker.Release(pointer, x, y); }

void TPointerInput::Cancel(int pointer) { Tracker.Cancel(pointer); }

void TPointerInput::Leave() { Tracker.Leave(); }

// Once started, the hold is due after the whole delay, whatever an earlier finger left running.
void TPointerInput::StartHoldTimer() {
  if (!HoldTimer) {
    HoldTimer = new TTimer(&Control);
    HoldTimer->SetInterval(TPointerTracker::HoldMilliseconds);
    HoldTimer->OnTimer = [this](TObject*) {
      // One tick per finger; Hold ignores it if the finger is no longer waiting.
      HoldTimer->SetEnabled(false);
      Tracker.Hold();
    };
  }
  HoldTimer->SetEnabled(false);
  HoldTimer->SetEnabled(true);
}
