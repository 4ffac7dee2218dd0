// The class library's shortcut codes for Qt's keys, and their names as menus show them.
#pragma once

#include "Menus.h"

#include <QString>

class QKeyEvent;

// The code of a key press, Shift, Ctrl and Alt included; 0 for a key that no shortcut names.
TShortCut ShortCutOf(const QKeyEvent& event);

// "F2", "Space", "Ctrl+A"; empty for a code without a name.
QString ShortCutText(TShortCut shortCut);
