/*
 * Unpacks the two numbers of a pointer event and calls the matching method of the element's
 * pointer input.
 */
#include "WebPointer.h"

#include <cstdint>

namespace {
// Must keep the order of WebPointerPhases, as the page's number is cast straight to it.
enum class TPhase { Press, Move, Release, Cancel, Leave };
}

void DispatchPointer(const TWebEvent& event, TPointerInput& input) {
  const auto detail = std::uint32_t(event.Detail);
  const auto text = std::uint32_t(event.Text);
  // An x of -5 arrives as 32763, and 32763 - 32768 gives -5 again.
  const int x = int(detail & 0xFFFF) - 32768;
  const int y = int(detail >> 16) - 32768;
  const auto phase = TPhase(text & 7);
  const auto kind = TPointerKind((text >> 3) & 3);
  const bool primary = (text >> 5) & 1;
  const int pointer = int(text >> 6);
  switch (phase) {
  case TPhase::Press:
    input.Press(pointer, kind, primary, x, y);
    return;
  case TPhase::Move:
    input.Move(pointer, kind, x, y);
    return;
  case TPhase::Release:
    input.Release(pointer, x, y);
    return;
  case TPhase::Cancel:
    input.Cancel(pointer);
    return;
  case TPhase::Leave:
    input.Leave();
    return;
  }
}
