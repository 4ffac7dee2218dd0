// The page's queue of events, dispatched from C++: from the application's idle wait, from
// ProcessMessages inside a run loop, and from a modal dialog's wait.
#pragma once

#include "WebElement.h"

// Dispatches every queued event; returns the answer of the dialog with this number if its close
// was among them, else -1.
int DispatchEvents(int dialog = 0);

// Suspends the program until the page has queued an event.
void WaitForEvents();

// Lets the browser render and handle input, at most once a display frame.
void YieldIfFrameDue();
