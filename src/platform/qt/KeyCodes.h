// Qt's key events as the class library's key codes.
#pragma once

#include "Keys.h"

class QKeyEvent;

// The key with Shift, Ctrl and Alt, and the character it types.
TKeyPress KeyPressOf(const QKeyEvent& event);
