// The dominant period of a population curve, from its autocorrelation: once the curve has lost
// its likeness to itself (the autocorrelation has fallen to zero), the next lobe of clear
// likeness peaks at the length of one full cycle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// Lobes whose peak stays below this are taken for noise.
constexpr double MinPeriodCorrelation = 0.2;
// Bounds the work on a long curve that has no cycle at all.
constexpr std::size_t MaxPeriodLag = 4096;

// The lag of the highest autocorrelation in the first lobe that peaks at MinPeriodCorrelation or
// more after the first zero crossing; the lobe must end (fall to zero again) within half the
// curve's length and within MaxPeriodLag. None for a flat or aperiodic curve.
std::optional<std::int32_t> DominantPeriod(std::span<const std::int32_t> curve);
