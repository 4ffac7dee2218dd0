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
// The window is never shown at fewer device pixels to each of its own than smallestDeviceScale:
// what it shows would lose whole rows of its pixels. Short of that, the margin goes first; a view
// too small even without it shows the window from the page's origin, and the page scrolls.
TPageFit FitIntoView(const TRect& view, int width, int height, double deviceRatio = 1,
                     double smallestDeviceScale = 0);

// The most device pixels each of the window's pixels can take with the window whole in the view,
// its margin given up: what a content that needs a scale may ask of this view.
double LargestDeviceScaleInView(const TRect& view, int width, int height, double deviceRatio = 1);

// The frame moved so that it lies whole in the view, and made no larger than the view.
TRect KeptInView(const TRect& frame, const TRect& view);
