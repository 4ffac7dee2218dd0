/*
 * Draws pass through unchanged and stay logged until taken.
 */
#include "RecordingRandom.h"

#include <utility>

std::uint32_t TRecordingRandom::Below(std::uint32_t bound) {
  const std::uint32_t value = FGenerator.Below(bound);
  Log.push_back({bound, value});
  return value;
}

// Empties the log, so no draw is returned twice.
std::vector<TDraw> TRecordingRandom::TakeLog() { return std::exchange(Log, {}); }
