#include "PageFit.h"

#include <algorithm>
#include <cmath>

namespace {

int Width(const TRect& r) { return r.Right - r.Left; }
int Height(const TRect& r) { return r.Bottom - r.Top; }

// A browser places everything in 64ths of a device pixel. At a scale that is a whole number of
// them per pixel of the window, every edge of the window's controls falls exactly where the scale
// says, and the pictures shown one to one to the device pixels are not stretched by a rounding.
constexpr double PlacesPerDevicePixel = 64;

// A phone's few pixels go to the window, a large screen keeps a frame of its background.
double Margin(const TRect& view) {
  return std::clamp(std::min(Width(view), Height(view)) / 40.0, 2.0, 16.0);
}

// The places of a device pixel each of the window's pixels takes where it fits with this margin.
double PlacesToFit(const TRect& view, int width, int height, double deviceRatio, double margin) {
  const double room = std::min((Width(view) - 2 * margin) / std::max(width, 1),
                               (Height(view) - 2 * margin) / std::max(height, 1));
  return std::floor(room * deviceRatio * PlacesPerDevicePixel);
}

} // namespace

TPageFit FitIntoView(const TRect& view, int width, int height, double deviceRatio,
                     double smallestDeviceScale) {
  double margin = Margin(view);
  const double fewestPlaces = std::ceil(smallestDeviceScale * PlacesPerDevicePixel - 1e-9);
  double places = PlacesToFit(view, width, height, deviceRatio, margin);
  if (places < fewestPlaces) {
    margin = std::clamp((std::min(Width(view) - width * smallestDeviceScale / deviceRatio,
                                  Height(view) - height * smallestDeviceScale / deviceRatio)) /
                            2,
                        0.0, margin);
    places = fewestPlaces;
  }
  TPageFit fit;
  fit.Scale = std::max(places, 1.0) / (deviceRatio * PlacesPerDevicePixel);
  fit.View = {int(std::ceil(view.Left / fit.Scale)), int(std::ceil(view.Top / fit.Scale)),
              int(std::floor(view.Right / fit.Scale)), int(std::floor(view.Bottom / fit.Scale))};
  // Larger than the view, the window begins where the page does, so that scrolling shows all.
  const int spareWidth = Width(fit.View) - width, spareHeight = Height(fit.View) - height;
  fit.Left = spareWidth >= 0 ? fit.View.Left + spareWidth / 2 : 0;
  fit.Top = spareHeight >= 0
                ? fit.View.Top + std::min(int(std::ceil(margin / fit.Scale)), spareHeight)
                : 0;
  return fit;
}

double LargestDeviceScaleInView(const TRect& view, int width, int height, double deviceRatio) {
  return PlacesToFit(view, width, height, deviceRatio, 0) / PlacesPerDevicePixel;
}

TRect KeptInView(const TRect& frame, const TRect& view) {
  const int width = std::min(Width(frame), Width(view));
  const int height = std::min(Height(frame), Height(view));
  const int left = std::clamp(frame.Left, view.Left, view.Right - width);
  const int top = std::clamp(frame.Top, view.Top, view.Bottom - height);
  return {left, top, left + width, top + height};
}
