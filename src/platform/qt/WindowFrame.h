// The frame a window manager draws around a top-level window, and the part of the screen windows
// may take, for placing windows. Qt learns a window's frame only once the window is on the screen,
// too late to place it; an X window manager tells it before, when asked.
#pragma once

#include "Placement.h"

#include <optional>

class QWidget;

// The frame around this top-level window in the screen's own pixels, asked of the window manager
// before the window is first shown. Nothing where the window system does not tell it: no X window
// manager that answers the question, or another window system.
std::optional<TFrameMargins> FramePixels(QWidget* window);

// The frame in the layout's units: the window manager's, else Qt's own idea of it.
TFrameMargins LayoutFrame(QWidget* window);

// The part of the window's screen that windows may take, in the layout's units, rounded inwards
// so that it is on the screen at any scale.
TRect LayoutScreenArea(QWidget* window);
