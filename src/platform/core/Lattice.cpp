/*
 * Maps device pixels to picture pixels along each axis separately, then copies pixels through the
 * two maps. DeviceStart places a picture pixel, LatticeAxis inverts that into one entry per device
 * pixel, and TLatticeExpansion keeps one such axis for columns and one for rows. TKeptExpansion
 * holds the result until size, lattice or scale changes.
 */
#include "Lattice.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds halves up on both sides of zero, so that the periods left of the origin follow the same
// rule as those right of it.
int RoundedProduct(long long value, double scale) {
  return int(std::floor(double(value) * scale + 0.5));
}

// The device pixel where picture pixel x begins.
int DeviceStart(int x, int period, int separator, int origin, double scale) {
  // Division rounded down, so that inPeriod stays within 0 to period - 1 left of the origin too:
  // with origin 3 and period 10, x = 0 gives periodIndex -1 and inPeriod 7.
  const long long fromOrigin = (long long)x - origin;
  const long long periodIndex =
      fromOrigin >= 0 ? fromOrigin / period : -((-fromOrigin + period - 1) / period);
  const int inPeriod = int(fromOrigin - periodIndex * period);
  const long long periodStart = origin + periodIndex * period;
  const int start = RoundedProduct(periodStart, scale);
  const int end = RoundedProduct(periodStart + period, scale);
  // Capped at the period's own device pixels, so that at a tiny scale the cell's share falls to
  // zero, not below.
  const int line = std::min(std::max(1, RoundedProduct(separator, scale)), end - start);
  if (inPeriod < separator) return start + inPeriod * line / separator;
  const int cellPixels = period - separator;
  // With period 10, separator 1, origin 0 and scale 1.5, the first period spans device pixels 0 to
  // 15 and its line takes 2; picture pixels 1, 2 and 3 then start at 2, 3 and 4.
  return start + line + (inPeriod - separator) * (end - start - line) / cellPixels;
}

} // namespace

std::vector<int> LatticeAxis(int length, int period, int separator, int origin, double scale) {
  std::vector<int> axis(std::size_t(std::max(0, RoundedProduct(length, scale))));
  int x = 0;
  int next = length > 1 ? DeviceStart(1, period, separator, origin, scale) : 0;
  for (int device = 0; device < int(axis.size()); ++device) {
    // Below scale 1 several picture pixels can start at one device pixel; the last of them is
    // shown. As x only grows, the axis is sorted, which DeviceArea's binary search needs.
    while (x + 1 < length && next <= device) {
      ++x;
      if (x + 1 < length) next = DeviceStart(x + 1, period, separator, origin, scale);
    }
    axis[std::size_t(device)] = x;
  }
  return axis;
}

TLatticeExpansion::TLatticeExpansion(int width, int height, const TLattice& lattice, double scale)
    : Columns(LatticeAxis(width, lattice.Period, lattice.Separator, lattice.OriginX, scale)),
      Rows(LatticeAxis(height, lattice.Period, lattice.Separator, lattice.OriginY, scale)) {}

TRect TLatticeExpansion::DeviceArea(const TRect& pictureArea) const {
  const auto first = [](const std::vector<int>& axis, int pixel) {
    // The first device pixel showing this picture pixel or a later one; past the picture's end it
    // is the axis length, which suits the exclusive right and bottom edges.
    return int(std::lower_bound(axis.begin(), axis.end(), pixel) - axis.begin());
  };
  return {first(Columns, pictureArea.Left), first(Rows, pictureArea.Top),
          first(Columns, pictureArea.Right), first(Rows, pictureArea.Bottom)};
}

void TLatticeExpansion::Expand(const TPixel* picture, int pictureStride, TPixel* device,
                               int deviceStride, const TRect& deviceArea) const {
  for (int y = deviceArea.Top; y < deviceArea.Bottom; ++y) {
    TPixel* target = device + std::ptrdiff_t(y) * deviceStride;
    // A device row that shows the same picture row as the one above is a copy of it.
    if (y > deviceArea.Top && Rows[std::size_t(y)] == Rows[std::size_t(y) - 1]) {
      std::copy(target - deviceStride + deviceArea.Left, target - deviceStride + deviceArea.Right,
                target + deviceArea.Left);
      continue;
    }
    const TPixel* source = picture + std::ptrdiff_t(Rows[std::size_t(y)]) * pictureStride;
    for (int x = deviceArea.Left; x < deviceArea.Right; ++x)
      target[x] = source[Columns[std::size_t(x)]];
  }
}

bool TKeptExpansion::Fit(int width, int height, const TLattice& lattice, double scale) {
  if (FMade && width == FWidth && height == FHeight && lattice == FLattice && scale == FScale)
    return false;
  FMade = true;
  FWidth = width;
  FHeight = height;
  FLattice = lattice;
  FScale = scale;
  FExpansion = TLatticeExpansion(width, height, lattice, scale);
  return true;
}
