// The grid of a sweep: every combination of the swept settings, and the seed of each run.
#pragma once

#include "ModelSettings.h"

#include <cstdint>
#include <span>
#include <vector>

struct TSweepRange {
  const TModelParameter* Parameter;
  std::int32_t From;
  std::int32_t To;
  std::int32_t Step; // the last value is the greatest From + k * Step not above To
};

std::int64_t ValueCount(const TSweepRange& range);

// Every combination, the first range varying slowest, each laid over base.
std::vector<TModelSettings> Combinations(std::span<const TSweepRange> ranges,
                                         const TModelSettings& base);

// Output number runIndex + 1 of SplitMix64 started at sweepSeed: run r of combination c in a
// sweep of R runs per combination has runIndex c * R + r. SplitMix64 spreads neighbouring
// indices over the whole seed space, so that no two runs start alike.
std::uint64_t RunSeed(std::uint64_t sweepSeed, std::uint64_t runIndex);
