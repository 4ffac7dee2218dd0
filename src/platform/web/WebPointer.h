// A pointer event as the page queues it: the position in the element's units, each biased by
// 32768 into 16 bits of Detail; in Text the phase (3 bits), the pointer type (2 bits), whether the
// primary button changed (1 bit) and the browser's pointer number (the rest).
#pragma once

#include "PointerInput.h"
#include "WebElement.h"

// The names page.js knows the phases and the browser's pointer types by, numbered from 0.
constexpr const char* WebPointerPhases = "Press,Move,Release,Cancel,Leave";
constexpr const char* WebPointerKinds = "mouse,pen,touch";

// Hands a Pointer event to the element's pointer input.
void DispatchPointer(const TWebEvent& event, TPointerInput& input);
