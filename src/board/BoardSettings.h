// The window's own settings and run flags, which the board reads and the window writes; none of
// them is the model's. The form owns one record and hands it to every board update.
#pragma once

#include <cstdint>

struct TBoardSettings {
  std::int32_t CellSize = 9;  // side of one board cell in pixels
  std::int32_t StepWidth = 1; // only every StepWidth-th chronon is painted
  bool Stopped = true;        // no run loop is wanted; the extinction stop sets it
  bool GridLines = false;
  bool DrawFrame = false;   // the current board update paints
  bool StepPending = false; // the next board update advances the ocean by a chronon
};
