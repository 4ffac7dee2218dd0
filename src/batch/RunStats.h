// What a sweep keeps of one run's census: when a population died out, the range and mean of each
// population and the fish curve's dominant period.
#pragma once

#include "RunChronons.h"

#include <optional>
#include <span>

struct TPopulationStats {
  std::int32_t Min;
  double Mean;
  std::int32_t Max;
};

struct TRunStats {
  std::optional<std::int32_t> FishExtinct; // the first chronon whose census has no fish
  std::optional<std::int32_t> SharksExtinct;
  TPopulationStats Fish;
  TPopulationStats Sharks;
  std::optional<std::int32_t> FishPeriod; // in chronons
};

// Rows must not be empty. The period is taken from the fish curve up to the first extinction of
// either kind: after that nothing oscillates any more.
TRunStats RunStats(std::span<const TCensusRow> rows);
