// A control's way in for pointers: the backend hands every raw press, move and release to it, and
// it calls the control's handler with what the pointer rule (Pointer.h) makes of them, the way
// every handler is called. A finger's hold is timed with the window's other messages.
#pragma once

#include "Pointer.h"

class TTimer;

class TPointerInput {
public:
  TPointerInput(TComponent& control, const TPointerHandler& handler);

  void Press(int pointer, TPointerKind kind, bool primary, int x, int y);
  void Move(int pointer, TPointerKind kind, int x, int y);
  void Release(int pointer, int x, int y);
  void Cancel(int pointer);
  void Leave();
  bool Captured() const { return Tracker.Captured(); }

private:
  void StartHoldTimer();

  TComponent& Control;
  const TPointerHandler& Handler;
  TPointerTracker Tracker;
  TTimer* HoldTimer = nullptr; // made at the first finger, owned by the control
};
