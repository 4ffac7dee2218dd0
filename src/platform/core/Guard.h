// The one way the platform calls program code: whatever it throws ends in the application's error
// box, never in the window system, which cannot unwind through its event dispatch. When the
// outermost call returns, what the program set for the screen is presented.
#pragma once

#include <functional>

// False when the call ended in an exception.
bool CallGuarded(const std::function<void()>& call);
