#include "Random.h"

#include "Pcg32.h"

#include <chrono>

namespace {
// The stream of the reference demo, so that RandSeed(42) starts with its published outputs.
constexpr std::uint64_t DefaultStream = 54;
constexpr std::int64_t MillisecondsPerDay = 24 * 60 * 60 * 1000;

constinit TPcg32 DefaultGenerator(0, DefaultStream);
TRandomSource* InstalledSource = nullptr;

TRandomSource& CurrentSource() {
  return InstalledSource != nullptr ? *InstalledSource : DefaultGenerator;
}
} // namespace

std::int32_t Random(std::int32_t n) {
  if (n < 1) return 0;
  return static_cast<std::int32_t>(CurrentSource().Below(static_cast<std::uint32_t>(n)));
}

void RandSeed(std::uint64_t seed) { DefaultGenerator = TPcg32(seed, DefaultStream); }

// The time of day is taken in UTC: the zone makes no difference to a seed, and UTC needs no
// time-zone lookup.
void RandomizeFromClock() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch);
  RandSeed(static_cast<std::uint64_t>(milliseconds.count() % MillisecondsPerDay));
}

TRandomSource* SetRandomSource(TRandomSource* source) {
  TRandomSource* previous = InstalledSource;
  InstalledSource = source;
  return previous;
}
