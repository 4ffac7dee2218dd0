// Random(n) of one ocean: by default a PCG32 generator with an unbiased bounded draw, so that a
// seed gives the same sequence on every platform and compiler; a test installs a source of its
// own in its place. Each ocean has its own, so that oceans side by side draw independently.
#pragma once

#include "Pcg32.h"
#include "RandomSource.h"

#include <cstdint>

// The default generator as RandSeed(seed) leaves it.
TPcg32 SeededGenerator(std::uint64_t seed);
// The time of day in milliseconds, a seed below 2^32.
std::uint32_t ClockSeed();

class TOceanRandom {
public:
  // A uniformly distributed integer from 0 to n - 1 (0 when n is below 1). The default generator
  // is called directly, without a virtual call, since it is the one a run uses.
  std::int32_t Random(std::int32_t n) {
    if (n < 1) return 0;
    const auto bound = static_cast<std::uint32_t>(n);
    const std::uint32_t value = Source != nullptr ? Source->Below(bound) : Generator.Below(bound);
    return static_cast<std::int32_t>(value);
  }

  void RandSeed(std::uint64_t seed) { Generator = SeededGenerator(seed); }
  // Seeds the default generator with ClockSeed.
  void RandomizeFromClock() { RandSeed(ClockSeed()); }

  // Makes source the one behind Random, or the default generator again for nullptr; returns the
  // source that was installed before.
  TRandomSource* SetRandomSource(TRandomSource* source) {
    TRandomSource* previous = Source;
    Source = source;
    return previous;
  }
  TRandomSource* Installed() const { return Source; }

  // The default generator, which a chronon copies into registers and then resumes.
  TPcg32& DefaultGenerator() { return Generator; }
  const TPcg32& DefaultGenerator() const { return Generator; }

private:
  TPcg32 Generator = SeededGenerator(0);
  TRandomSource* Source = nullptr;
};
