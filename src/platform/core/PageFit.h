// How a window of fixed size is shown in a page, whatever the screen: one scale for the whole
// window, as one picture of it, the largest at which it is seen whole with a margin around it,
// and the window in the middle of the view's width, at its top, so that a screen held upright
// keeps its room below the window for the picture windows. These (and the page's boxes) take the
// same scale, so that all of it is measured in the window's own pixels.
#pragma once

#include "Graphics.h"

struct TPageFit {
  double Scale = 1;
  // Where the window's top left corner lies, in its own pixels from the page's origin.
  int Left = 0;
  int Top = 0;
  // The part of the page in view, in the window's pixels, whole pixels only.
  TRect View;
};

// The view is given in the page's pixels, of which each takes deviceRatio of the screen's; the
// window's size in its own pixels. A view too small to hold anything still gives a positive scale.
TPageFit FitIntoView(const TRect& view, int width, int height, double deviceRatio = 1);

// The frame moved so that it lies whole in the view, and made no larger than the view.
TRect KeptInView(const TRect& frame, const TRect& view);
