// A picture of equal cells between separator lines, such as a board with its grid, shown on a
// screen whose scale factor is not a whole number. Scaled smoothly it would blur; scaled pixel by
// pixel to the nearest device pixel its lines would alternate between widths. Expanded by the
// lattice instead, every separator gets one width and the cells share the rest, each period
// differing from the others by at most one device pixel.
#pragma once

#include "Graphics.h"

#include <vector>

// Along both axes a separator of Separator pixels begins every Period pixels, the first at
// (OriginX, OriginY); the pattern goes on to the picture's edges in both directions.
struct TLattice {
  int Period = 0;
  int Separator = 1;
  int OriginX = 0;
  int OriginY = 0;

  // A lattice of one-pixel cells or separators as wide as the period has no cells to share.
  bool Valid() const { return Separator >= 1 && Period > Separator; }
  bool operator==(const TLattice&) const = default;
};

// For each of the round(length * scale) device pixels along one axis, the picture pixel it shows.
// The period whose separator begins at picture pixel x starts at device pixel round(x * scale);
// its separator is max(1, round(separator * scale)) device pixels wide, and the cell's pixels
// share the rest of the period as evenly as whole device pixels allow. The lattice must be valid
// and the scale positive.
std::vector<int> LatticeAxis(int length, int period, int separator, int origin, double scale);

// A picture's device pixels at a scale factor, each the nearest picture pixel along both axes.
class TLatticeExpansion {
public:
  TLatticeExpansion() = default;
  // For a valid lattice at a positive scale.
  TLatticeExpansion(int width, int height, const TLattice& lattice, double scale);

  int Width() const { return int(Columns.size()); }
  int Height() const { return int(Rows.size()); }
  // The device pixels that show the picture's pixels in the area.
  TRect DeviceArea(const TRect& pictureArea) const;
  // Writes the device pixels of the device area from the picture; both are rows of pixels at the
  // given distances from one row to the next.
  void Expand(const TPixel* picture, int pictureStride, TPixel* device, int deviceStride,
              const TRect& deviceArea) const;

private:
  std::vector<int> Columns;
  std::vector<int> Rows;
};

// The expansion of a picture of one size, lattice and scale, kept while they stay, so that the
// map of a board is made once and not for every picture shown.
class TKeptExpansion {
public:
  // Makes the expansion anew unless it was made for these; true when it was, as then every device
  // pixel needs expanding.
  bool Fit(int width, int height, const TLattice& lattice, double scale);
  // The next Fit makes the expansion anew whatever it is asked for.
  void Forget() { FMade = false; }
  const TLatticeExpansion& Expansion() const { return FExpansion; }

private:
  bool FMade = false;
  int FWidth = 0;
  int FHeight = 0;
  TLattice FLattice;
  double FScale = 0;
  TLatticeExpansion FExpansion;
};
