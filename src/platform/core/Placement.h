// Where windows go on the screen. Positions and sizes are in the layout's units, which a scaled
// screen shows larger; a window manager tells what it draws around a window in the screen's own
// pixels, and a form's position is given in them too.
#pragma once

#include "Graphics.h"

// What a window manager draws around a window's client area, on each side.
struct TFrameMargins {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool operator==(const TFrameMargins&) const = default;
};

// The margins in the layout's units at this scale, rounded up: a frame counted with them and kept
// inside an area lies inside it on the screen as well.
TFrameMargins LayoutMargins(const TFrameMargins& pixels, double scale);

// The client area grown by its frame.
TRect Framed(const TRect& client, const TFrameMargins& margins);
TRect Unframed(const TRect& frame, const TFrameMargins& margins);

// The frame moved as little as it can to lie inside the area; one larger than the area keeps its
// top-left corner inside, where its title bar can still be taken.
TRect Inside(const TRect& frame, const TRect& area);

// Where the client area of a form goes, in the layout's units, so that its frame stands where the
// form's position, given in the screen's own pixels, puts it on a screen that is not scaled, moved
// inside the area as far as it must.
TRect FormClient(int left, int top, double scale, int clientWidth, int clientHeight,
                 const TFrameMargins& framePixels, const TRect& area);
