// Where the companion window goes: beside the main window, never over it where the screen has
// room, and on the screen.
#pragma once

#include "Graphics.h"

// The first side (right, left, below, above) with room for width x height; else the side with the
// most room, the window shrunk to it but not below smallest; only when no side has that much, over
// the main window at the screen's right edge, below the main window's title bar, and never larger
// than the screen.
TRect CompanionPlace(const TRect& main, const TRect& screen, int width, int height,
                     int smallestWidth, int smallestHeight);
