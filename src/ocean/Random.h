// Random(n): the one process-wide pseudo-random source of the simulation. By default a PCG32
// generator with an unbiased bounded draw, so that a seed gives the same sequence on every
// platform and compiler; tests install a source of their own in its place.
#pragma once

#include "Pcg32.h"
#include "RandomSource.h"

#include <cstdint>

namespace RandomSources {
// Read by the inline Random below; change them only through RandSeed and SetRandomSource.
extern TPcg32 DefaultGenerator;
extern TRandomSource* Installed;
} // namespace RandomSources

// A uniformly distributed integer from 0 to n - 1 (0 when n is below 1). The default generator
// is called directly, without a virtual call, since it is the one a run uses.
inline std::int32_t Random(std::int32_t n) {
  if (n < 1) return 0;
  const auto bound = static_cast<std::uint32_t>(n);
  TRandomSource* const installed = RandomSources::Installed;
  const std::uint32_t value =
      installed != nullptr ? installed->Below(bound) : RandomSources::DefaultGenerator.Below(bound);
  return static_cast<std::int32_t>(value);
}

// The default generator as RandSeed(seed) leaves it.
TPcg32 SeededGenerator(std::uint64_t seed);
void RandSeed(std::uint64_t seed);
// The time of day in milliseconds, a seed below 2^32.
std::uint32_t ClockSeed();
// Seeds the default generator with ClockSeed.
void RandomizeFromClock();

// Where the default generator stands, and a return there: a front end that keeps several oceans
// in one process gives each a sequence of its own by saving and resuming around its chronons.
TPcg32Engine DefaultGeneratorState();
void ResumeDefaultGenerator(const TPcg32Engine& state);

// Makes source the one behind Random, or the default generator again for nullptr; returns the
// source that was installed before.
TRandomSource* SetRandomSource(TRandomSource* source);
