#include "Placement.h"

#include <algorithm>
#include <cmath>

namespace {

// A small tolerance keeps a length that is whole at this scale from growing by a rounding error.
int LayoutUnitsUp(int pixels, double scale) { return int(std::ceil(pixels / scale - 1e-9)); }

} // namespace

TFrameMargins LayoutMargins(const TFrameMargins& pixels, double scale) {
  return {LayoutUnitsUp(pixels.Left, scale), LayoutUnitsUp(pixels.Top, scale),
          LayoutUnitsUp(pixels.Right, scale), LayoutUnitsUp(pixels.Bottom, scale)};
}

TRect Framed(const TRect& client, const TFrameMargins& margins) {
  return {client.Left - margins.Left, client.Top - margins.Top, client.Right + margins.Right,
          client.Bottom + margins.Bottom};
}

TRect Unframed(const TRect& frame, const TFrameMargins& margins) {
  return {frame.Left + margins.Left, frame.Top + margins.Top, frame.Right - margins.Right,
          frame.Bottom - margins.Bottom};
}

TRect Inside(const TRect& frame, const TRect& area) {
  const int width = frame.Right - frame.Left;
  const int height = frame.Bottom - frame.Top;
  const int left = std::max(area.Left, std::min(frame.Left, area.Right - width));
  const int top = std::max(area.Top, std::min(frame.Top, area.Bottom - height));
  return {left, top, left + width, top + height};
}

// The client area is placed in whole units, the frame around it in pixels: the client's pixel
// position is rounded, not the frame's, so that the frame stands within a pixel of its position.
TRect FormClient(int left, int top, double scale, int clientWidth, int clientHeight,
                 const TFrameMargins& framePixels, const TRect& area) {
  const int clientLeft = int(std::lround((left + framePixels.Left) / scale));
  const int clientTop = int(std::lround((top + framePixels.Top) / scale));
  const TFrameMargins margins = LayoutMargins(framePixels, scale);
  const TRect frame =
      Framed({clientLeft, clientTop, clientLeft + clientWidth, clientTop + clientHeight}, margins);
  return Unframed(Inside(frame, area), margins);
}
