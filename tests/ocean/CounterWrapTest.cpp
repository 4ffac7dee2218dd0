// The branch-free counter wrap against the rule it stands for, on every pair of old counters: the
// fish counter first, the shark counter only in a cell without a fish, only an exact match with a
// breeding time of 1..255, and the new layers passed through untouched.
#include "CounterWrap.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TBreedingTimes {
  std::int32_t Fish;
  std::int32_t Shark;
};

void PrintTo(const TBreedingTimes& times, std::ostream* out) {
  *out << "fish " << times.Fish << ", sharks " << times.Shark;
}

std::uint8_t Wrapped(std::uint32_t counter, std::int32_t breedingTime) {
  return static_cast<std::uint8_t>(counter != 0 && std::int64_t{counter} == breedingTime ? 1
                                                                                         : counter);
}

class CounterWrap : public testing::Test, public testing::WithParamInterface<TBreedingTimes> {};

TEST_P(CounterWrap, EveryPairOfOldCountersWrapsAsTheRuleSays) {
  TModelSettings settings;
  settings.FishBreed = GetParam().Fish;
  settings.SharkBreed = GetParam().Shark;
  const TCounterWrap wrap(settings);
  for (std::uint32_t fish = 0; fish < 256; ++fish) {
    for (std::uint32_t shark = 0; shark < 256; ++shark) {
      const TCell cell{static_cast<std::uint8_t>(fish), 0xA5, static_cast<std::uint8_t>(shark),
                       0x5A};
      TCell result;
      SetCellWord(result, wrap(CellWord(cell)));
      const TCell expected{Wrapped(fish, settings.FishBreed), 0xA5,
                           fish == 0 ? Wrapped(shark, settings.SharkBreed) : cell.SharkOld, 0x5A};
      ASSERT_EQ(CellWord(result), CellWord(expected)) << "fish " << fish << ", shark " << shark;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BreedingTimes, CounterWrap,
                         testing::Values(TBreedingTimes{6, 12}, TBreedingTimes{2, 2},
                                         TBreedingTimes{255, 255}, TBreedingTimes{1, 1},
                                         TBreedingTimes{256, 12}, TBreedingTimes{6, 300},
                                         TBreedingTimes{0, -5}, TBreedingTimes{511, 257}));

} // namespace
