#include "WindowParts.h"

namespace {
constexpr int ControlColumnLeft = 569;
} // namespace

TRegion RunButton(int clientTop) { return {ControlColumnLeft + 24, clientTop + 384, 145, 25}; }

// The menu drops down from "Steuerung"; its first row holds the check mark and the caption.
TRegion RunMenuItem(int clientTop) { return {52, clientTop + 1, 100, 19}; }

TRegion CounterLabels(int clientTop) { return {ControlColumnLeft + 16, clientTop + 16, 150, 86}; }

TRegion DelayField(int clientTop) { return {ControlColumnLeft + 112, clientTop + 304, 41, 22}; }

TRegion DrawingIntervalField(int clientTop) {
  return {ControlColumnLeft + 112, clientTop + 336, 41, 22};
}

std::vector<TRgb> Crop(const TScreenshot& shot, TRegion region) {
  std::vector<TRgb> pixels;
  for (int y = region.Top; y < region.Top + region.Height; ++y)
    for (int x = region.Left; x < region.Left + region.Width; ++x) pixels.push_back(shot.At(x, y));
  return pixels;
}
