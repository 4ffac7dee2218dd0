// What a sweep keeps of a run's census.
#include "RunStats.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

TEST(RunStats, TakesTheRangeAndMeanOfEachPopulation) {
  // The extremes lie in different rows for fish and sharks, so each population needs its own. The
  // means are 100 / 4 = 25 and 19 / 4 = 4.75.
  const std::vector<TCensusRow> rows{{1, 10, 5}, {2, 30, 1}, {3, 20, 9}, {4, 40, 4}};
  const TRunStats stats = RunStats(rows);
  EXPECT_EQ(stats.Fish.Min, 10);
  EXPECT_DOUBLE_EQ(stats.Fish.Mean, 25);
  EXPECT_EQ(stats.Fish.Max, 40);
  EXPECT_EQ(stats.Sharks.Min, 1);
  EXPECT_DOUBLE_EQ(stats.Sharks.Mean, 4.75);
  EXPECT_EQ(stats.Sharks.Max, 9);
  EXPECT_FALSE(stats.FishExtinct);
  EXPECT_FALSE(stats.SharksExtinct);
}

TEST(RunStats, NamesTheFirstChrononWithoutFishOrWithoutSharks) {
  // The rows start at chronon 7, so the results 9 and 8 can only come from the Chronon field and
  // not from the row's index, which would be 2 and 1.
  const std::vector<TCensusRow> rows{{7, 10, 5}, {8, 4, 0}, {9, 0, 0}, {10, 0, 0}};
  const TRunStats stats = RunStats(rows);
  EXPECT_EQ(stats.FishExtinct, 9);
  EXPECT_EQ(stats.SharksExtinct, 8);
}

// Without the cut, the long flat end would swamp the cycles before it.
TEST(RunStats, TakesThePeriodFromTheCycleBeforeTheFirstExtinction) {
  // The sine repeats every 20 rows, which makes 20 cycles in the first 400. From chronon 401 on
  // the sharks are 0, and that is where the rows have to be cut.
  std::vector<TCensusRow> rows;
  for (std::int32_t t = 0; t < 400; ++t)
    rows.push_back(
        {t + 1, static_cast<std::int32_t>(2000 + 1000 * std::sin(t * std::numbers::pi / 10)), 300});
  for (std::int32_t t = 400; t < 3000; ++t) rows.push_back({t + 1, 5184, 0});
  EXPECT_EQ(RunStats(rows).FishPeriod, 20);
}

} // namespace
