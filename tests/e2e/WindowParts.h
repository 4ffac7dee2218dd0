// Parts of the window whose look tells how a run stands: the run button with its caption, the
// "Simulation" item of the open "Steuerung" menu with its check mark, and the counter labels,
// which change with every pass of a run. Also the two fields the tests type into.
#pragma once

#include "DesktopSession.h"

#include <vector>

// In window coordinates; the client area begins below the menu bar, at clientTop.
struct TRegion {
  int Left, Top, Width, Height;
  int CentreX() const { return Left + Width / 2; }
  int CentreY() const { return Top + Height / 2; }
};

TRegion RunButton(int clientTop);
TRegion RunMenuItem(int clientTop);
TRegion CounterLabels(int clientTop);
TRegion DelayField(int clientTop);
TRegion DrawingIntervalField(int clientTop);

std::vector<TRgb> Crop(const TScreenshot& shot, TRegion region);
