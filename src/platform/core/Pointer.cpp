/*
 * Turns raw pointer reports into events through one state, where Free means that no pointer is
 * captured. Press leaves Free, and Release or Cancel returns to it; in between, Owns drops reports
 * from other pointer numbers. A finger starts in Waiting, which Move, Hold, Release or Cancel
 * resolves.
 */
#include "Pointer.h"

#include <cstdlib>

bool TPointerTracker::Press(int pointer, TPointerKind kind, bool primary, int x, int y) {
  if (FState != TState::Free || !primary) return false;
  FPointer = pointer;
  FKind = kind;
  FLastX = FDownX = x;
  FLastY = FDownY = y;
  if (kind == TPointerKind::Touch) {
    FState = TState::Waiting;
    return true;
  }
  FState = TState::Pressed;
  Emit(TPointerAction::Down, x, y);
  return false;
}

void TPointerTracker::Move(int pointer, TPointerKind kind, int x, int y) {
  if (FState == TState::Free) {
    if (kind == TPointerKind::Touch) return;
    FKind = kind;
    FLastX = x;
    FLastY = y;
    Emit(TPointerAction::Hover, x, y);
    return;
  }
  if (!Owns(pointer) || (x == FLastX && y == FLastY)) return;
  // Stored before the slop test, so that Hold hovers where the finger has drifted to.
  FLastX = x;
  FLastY = y;
  switch (FState) {
  case TState::Waiting:
    // From (100, 50), a move to (108, 58) still waits; (109, 50) emits Down at (100, 50), then
    // Move.
    if (std::abs(x - FDownX) <= TouchSlop && std::abs(y - FDownY) <= TouchSlop) return;
    FState = TState::Pressed;
    Emit(TPointerAction::Down, FDownX, FDownY);
    Emit(TPointerAction::Move, x, y);
    return;
  case TState::Pressed:
    Emit(TPointerAction::Move, x, y);
    return;
  case TState::Pointing:
    Emit(TPointerAction::Hover, x, y);
    return;
  case TState::Free:
    return;
  }
}

void TPointerTracker::Release(int pointer, int x, int y) {
  if (!Owns(pointer)) return;
  const TState state = FState;
  // Freed before emitting, so that a handler already finds Captured false.
  Free();
  switch (state) {
  case TState::Waiting:
    Emit(TPointerAction::Down, FDownX, FDownY);
    Emit(TPointerAction::Up, FDownX, FDownY);
    return;
  case TState::Pressed:
    Emit(TPointerAction::Up, x, y);
    return;
  case TState::Pointing:
    Emit(TPointerAction::Leave, x, y);
    return;
  case TState::Free:
    return;
  }
}

void TPointerTracker::Cancel(int pointer) {
  if (!Owns(pointer)) return;
  const TState state = FState;
  Free();
  // A waiting finger ends silently, since no Down was emitted for it.
  if (state == TState::Pressed) Emit(TPointerAction::Up, FLastX, FLastY);
  if (state == TState::Pointing) Emit(TPointerAction::Leave, FLastX, FLastY);
}

void TPointerTracker::Leave() {
  if (FState == TState::Free) Emit(TPointerAction::Leave, FLastX, FLastY);
}

void TPointerTracker::Hold() {
  if (FState != TState::Waiting) return;
  FState = TState::Pointing;
  Emit(TPointerAction::Hover, FLastX, FLastY);
}
