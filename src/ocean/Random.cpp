#include "Random.h"

#include <chrono>

namespace {
// The stream of the reference demo, so that RandSeed(42) starts with its published outputs.
constexpr std::uint64_t DefaultStream = 54;
constexpr std::int64_t MillisecondsPerDay = 24 * 60 * 60 * 1000;
} // namespace

TPcg32 SeededGenerator(std::uint64_t seed) { return TPcg32(seed, DefaultStream); }

// The time of day is taken in UTC: which zone does not matter for a seed, and the standard
// library offers no portable local time below whole seconds.
std::uint32_t ClockSeed() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch);
  return static_cast<std::uint32_t>(milliseconds.count() % MillisecondsPerDay);
}
