// Qt's mouse, tablet and touch events as raw pointer input for a control's pointer rule.
#pragma once

#include "PointerInput.h"

class QEvent;
class QWidget;

// Lets the widget receive hovering mice and pens and touches at all.
void AcceptPointers(QWidget& widget);

// True when the event was a pointer's and went to the input.
bool HandPointerEvent(QEvent& event, TPointerInput& input);
