// Pointing at a control: a mouse, a pen or a finger, as the program sees it. A press captures the
// pointer: its moves and its release go to the control it was pressed on, outside it as well, and
// every other pointer is ignored until then. A mouse or a pen over the control without a press
// hovers. A finger has no hover: held still for HoldMilliseconds it points instead of pressing
// (its moves then hover, its release leaves); moved beyond TouchSlop first, or lifted before, it
// presses where it came down.
#pragma once

#include "Classes.h"

#include <functional>
#include <optional>

enum class TPointerKind { Mouse, Pen, Touch };
enum class TPointerAction { Down, Move, Up, Hover, Leave };

// In the control's units, from its top left; outside it while captured.
struct TPointerEvent {
  TPointerAction Action;
  TPointerKind Kind;
  int X;
  int Y;
  friend bool operator==(const TPointerEvent&, const TPointerEvent&) = default;
};

using TPointerHandler = std::function<void(TObject* sender, const TPointerEvent& event)>;

template <class TTarget>
TPointerHandler Bind(TTarget* target, void (TTarget::*method)(TObject*, const TPointerEvent&)) {
  return [target, method](TObject* sender, const TPointerEvent& event) {
    (target->*method)(sender, event);
  };
}

// The rule above, fed with what a backend's window system reports; pointer numbers are the
// backend's, distinct among the pointers down at one time.
class TPointerTracker {
public:
  static constexpr int HoldMilliseconds = 500;
  static constexpr int TouchSlop = 8;
  using TSink = std::function<void(const TPointerEvent&)>;

  explicit TPointerTracker(TSink sink) : Sink(std::move(sink)) {}

  // Only the primary button presses. True when a finger came down: Hold is due in
  // HoldMilliseconds unless the finger moved or lifted by then.
  bool Press(int pointer, TPointerKind kind, bool primary, int x, int y);
  void Move(int pointer, TPointerKind kind, int x, int y);
  void Release(int pointer, int x, int y);
  // The window system took the pointer away (a gesture of its own, a lost grab): a stroke ends
  // where it was.
  void Cancel(int pointer);
  // The hovering pointer left the control; a captured one keeps its capture.
  void Leave();
  void Hold();

  bool Captured() const { return FState != TState::Free; }

private:
  enum class TState { Free, Pressed, Waiting, Pointing };
  void Emit(TPointerAction action, int x, int y) const { Sink({action, FKind, x, y}); }
  bool Owns(int pointer) const { return FState != TState::Free && pointer == FPointer; }
  void Free() { FState = TState::Free; }

  TSink Sink;
  TState FState = TState::Free;
  int FPointer = 0;
  TPointerKind FKind = TPointerKind::Mouse;
  int FDownX = 0, FDownY = 0; // where a waiting finger came down
  int FLastX = 0, FLastY = 0;
};
