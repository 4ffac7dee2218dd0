// Random(n): the one process-wide pseudo-random source of the simulation. By default a PCG32
// generator with an unbiased bounded draw, so that a seed gives the same sequence on every
// platform and compiler; tests install a scripted source in its place.
#pragma once

#include <cstdint>

class TRandomSource {
public:
  virtual ~TRandomSource() = default;
  // A uniformly distributed value in 0..bound-1; bound is at least 1.
  virtual std::uint32_t Below(std::uint32_t bound) = 0;
};

// A uniformly distributed integer from 0 to n - 1 (0 when n is below 1).
std::int32_t Random(std::int32_t n);

void RandSeed(std::uint64_t seed);
// Seeds the default generator from the time of day in milliseconds.
void RandomizeFromClock();

// Makes source the one behind Random, or the default generator again for nullptr; returns the
// source that was installed before.
TRandomSource* SetRandomSource(TRandomSource* source);
