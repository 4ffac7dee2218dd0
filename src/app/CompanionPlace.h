// Where the companion window goes: beside the main window, never over it where the screen has
// room, and on the screen.
#pragma once

#include "Placement.h"

#include <optional>

// The companion's frame, for a client area of the given size with the frame around it: on the
// first side of the main window's frame (right, left, below, above) with room for both; else on the
// side with the most room, the window shrunk to it but its client area not below smallest; only
// when no side has that much, over the main window at the screen's right edge, below the main
// window's title bar. Another window already open beside it (the other tool window) counts as
// part of the main window, and over the main window the companion keeps clear of that one too:
// below it, else left of it, shrunk to the room there but not below smallest.
TRect CompanionPlace(const TRect& main, const TRect& screen, int clientWidth, int clientHeight,
                     const TFrameMargins& frame, int smallestWidth, int smallestHeight,
                     const std::optional<TRect>& other = std::nullopt);
