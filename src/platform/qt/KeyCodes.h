// The class library's shortcut codes for Qt's keys.
#pragma once

#include "Menus.h"

class QKeyEvent;

// The code of a key press, Shift, Ctrl and Alt included; 0 for a key that no shortcut names.
TShortCut ShortCutOf(const QKeyEvent& event);
