#include "Random.h"

#include <chrono>

namespace {
// The stream of the reference demo, so that RandSeed(42) starts with its published outputs.
constexpr std::uint64_t DefaultStream = 54;
constexpr std::int64_t MillisecondsPerDay = 24 * 60 * 60 * 1000;
} // namespace

namespace RandomSources {
constinit TPcg32 DefaultGenerator(0, DefaultStream);
TRandomSource* Installed = nullptr;
} // namespace RandomSources

TPcg32 SeededGenerator(std::uint64_t seed) { return TPcg32(seed, DefaultStream); }

void RandSeed(std::uint64_t seed) { RandomSources::DefaultGenerator = SeededGenerator(seed); }

// The time of day is taken in UTC: which zone does not matter for a seed, and the standard
// library offers no portable local time below whole seconds.
std::uint32_t ClockSeed() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch);
  return static_cast<std::uint32_t>(milliseconds.count() % MillisecondsPerDay);
}

void RandomizeFromClock() { RandSeed(ClockSeed()); }

TPcg32Engine DefaultGeneratorState() { return RandomSources::DefaultGenerator; }

void ResumeDefaultGenerator(const TPcg32Engine& state) {
  RandomSources::DefaultGenerator.Resume(state);
}

TRandomSource* SetRandomSource(TRandomSource* source) {
  TRandomSource* previous = RandomSources::Installed;
  RandomSources::Installed = source;
  return previous;
}
