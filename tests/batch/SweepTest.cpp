// The sweep: its grid of settings, the seed of each run and the summary table.
#include "Sweep.h"

#include "BatchProcess.h"
#include "Csv.h"
#include "Printers.h"

#include <gtest/gtest.h>

namespace {

// A range over a setting found by its command-line name; from and to are both included when the
// steps reach them.
TSweepRange Range(std::string_view name, std::int32_t from, std::int32_t to, std::int32_t step) {
  return {FindModelParameter(name), from, to, step};
}

// The first three values are the known output of SplitMix64 started at 0, so a change to the
// generator, which would give every recorded sweep other runs, shows here.
TEST(RunSeed, FollowsSplitMix64StartedAtTheSweepSeed) {
  EXPECT_EQ(RunSeed(0, 0), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(RunSeed(0, 1), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(RunSeed(0, 2), 0x06C45D188009454Fu);
  // The seed is the constant that SplitMix64 adds to its state at each step. Starting there is
  // being one step ahead, so its run 1 is run 2 of the sweep seeded with 0.
  EXPECT_EQ(RunSeed(0x9E3779B97F4A7C15u, 1), RunSeed(0, 2));
}

TEST(Combinations, TheFirstRangeVariesSlowestOverTheOtherSettings) {
  const TModelSettings base{40, 4, 6, 12, 3, true};
  // 3..8 in steps of 2 gives 3, 5 and 7; the next, 9, is beyond the end, and 8 itself is not
  // tried.
  const std::vector<TSweepRange> ranges{Range("fish-breed", 3, 8, 2), Range("starve", 2, 3, 1)};
  std::vector<TModelSettings> expected;
  const std::pair<std::int32_t, std::int32_t> grid[]{{3, 2}, {3, 3}, {5, 2},
                                                     {5, 3}, {7, 2}, {7, 3}};
  for (const auto& [fishBreed, starve] : grid) {
    // Each combination starts as a copy of base, whose values differ from the defaults in places,
    // so a setting that was reset instead of kept would show.
    expected.push_back(base);
    expected.back().FishBreed = fishBreed;
    expected.back().SharkStarve = starve;
  }
  EXPECT_EQ(Combinations(ranges, base), expected);
}

TEST(Combinations, NoRangeLeavesTheOneCombinationOfTheOtherSettings) {
  const TModelSettings base{40, 4, 6, 12, 3, true};
  EXPECT_EQ(Combinations({}, base), std::vector{base});
}

// Two values of the share times three runs make six jobs. Job 4, for one, is run 1 of combination
// 1, with a share of 4 and the seed RunSeed(77, 4).
TEST(SweepJobs, NumberTheRunsOfEachCombinationAndSeedThemInTurn) {
  TSweepOptions options;
  options.Seed = 77;
  options.Runs = 3;
  options.Ranges = {Range("shark-share", 2, 4, 2)};
  const std::vector<TSweepJob> jobs = SweepJobs(options);
  ASSERT_EQ(jobs.size(), 6u);
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    EXPECT_EQ(jobs[k].Combination, std::int32_t(k / 3));
    EXPECT_EQ(jobs[k].Run, std::int32_t(k % 3));
    EXPECT_EQ(jobs[k].Index, std::int32_t(k));
    EXPECT_EQ(jobs[k].Model.SharkPercent, k < 3 ? 2 : 4);
    // The seed follows the index in the whole sweep, not the run within its combination, so run 0
    // of the second combination does not repeat the seed of the first.
    EXPECT_EQ(jobs[k].Seed, RunSeed(77, k));
  }
}

// Cells of one CSV row.
std::vector<std::string> Cells(const std::string& line) {
  // Splits at every comma and keeps empty cells, the last one too: 17,, gives 17 and two empty
  // cells. Quotes have no meaning here.
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    cells.push_back(line.substr(start, comma - start));
  cells.push_back(line.substr(start));
  return cells;
}

// Two breeding ages, two starve values (2 and 4) and two runs make eight rows.
const std::vector<std::string> SmallSweep{"sweep",        "--seed", "5", "--chronons",
                                          "150",          "--runs", "2", "shark-breed=10..11",
                                          "starve=2..4:2"};

class SweepCommand : public testing::Test {};

TEST_F(SweepCommand, WritesOneSummaryRowPerRunInTheOrderOfTheGrid) {
  std::vector<std::string> arguments = SmallSweep;
  arguments.insert(arguments.end(), {"--jobs", "3"});
  const TBatchResult result = RunBatch(arguments);
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const std::vector<std::string> lines = Lines(result.Out);
  // The header and eight runs.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "fish_share,shark_share,fish_breed,shark_breed,starve,variant2,run,seed,"
                      "fish_extinct,sharks_extinct,fish_min,fish_mean,fish_max,sharks_min,"
                      "sharks_mean,sharks_max,fish_period");
  const std::vector<std::pair<std::string, std::string>> grid{
      {"10", "2"}, {"10", "4"}, {"11", "2"}, {"11", "4"}};
  // Rows come in pairs: k / 2 picks the combination and k % 2 the run, so row 5 is run 1 of
  // breeding age 11 and starve 2.
  for (std::size_t k = 0; k < 8; ++k) {
    const std::vector<std::string> cells = Cells(lines[k + 1]);
    // An absent value still has its cell, so the count holds for each row, and the indices below
    // are within it.
    ASSERT_EQ(cells.size(), 17u) << lines[k + 1];
    EXPECT_EQ(cells[0], "50");
    EXPECT_EQ(cells[3], grid[k / 2].first);
    EXPECT_EQ(cells[4], grid[k / 2].second);
    EXPECT_EQ(cells[6], std::to_string(k % 2));
    EXPECT_EQ(cells[7], std::to_string(RunSeed(5, k)));
  }
}

// The workers' summaries are those of the same runs made here, one after the other.
TEST_F(SweepCommand, SummarisesTheSameRunsThatRunChrononsMakes) {
  const TBatchResult result = RunBatch(SmallSweep);
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  TSweepOptions options;
  options.Seed = 5;
  options.Chronons = 150;
  options.Runs = 2;
  // These must stay the ranges of SmallSweep, in the same order, or rows and seeds no longer
  // correspond.
  options.Ranges = {Range("shark-breed", 10, 11, 1), Range("starve", 2, 4, 2)};
  std::vector<TRunSummary> summaries;
  for (const TSweepJob& job : SweepJobs(options)) summaries.push_back(RunJob(job, 150));
  EXPECT_EQ(result.Out, SweepCsv(summaries, {}));
}

TEST_F(SweepCommand, TheNumberOfWorkersChangesNothingButTheTime) {
  std::vector<std::string> one = SmallSweep;
  std::vector<std::string> four = SmallSweep;
  one.insert(one.end(), {"--jobs", "1"});
  four.insert(four.end(), {"--jobs", "4"});
  const TBatchResult sequential = RunBatch(one);
  ASSERT_EQ(sequential.ExitCode, 0) << sequential.Err;
  EXPECT_EQ(RunBatch(four).Out, sequential.Out);
}

TEST_F(SweepCommand, ReportsItsProgressOnStandardErrorWhenAsked) {
  const TBatchResult result = RunBatch(With(SmallSweep, {"--progress"}));
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  // The count is reported before the first run is done, and the final count is the last thing on
  // standard error.
  EXPECT_NE(result.Err.find("0 of 8 runs done"), std::string::npos) << result.Err;
  EXPECT_TRUE(result.Err.ends_with("8 of 8 runs done\n")) << result.Err;
}

TEST(SweepCsv, LeavesAbsentValuesEmpty) {
  // Neither the fish's extinction nor their period has a value here. The job's combination and
  // index have no column either, so its run and seed follow directly on the settings.
  const TRunSummary summary{{{50, 3, 6, 12, 3, false}, 0, 1, 1, 42},
                            {std::nullopt, 17, {1, 2.5, 4}, {0, 1.0 / 3, 9}, std::nullopt}};
  // Means are written with two decimals, 2.5 as 2.50 and a third as 0.33, the other values as
  // whole numbers. The absent extinction leaves two commas in a row and the absent period a comma
  // at the end, so the columns stay in place.
  EXPECT_EQ(Lines(SweepCsv({&summary, 1}, {})).at(1), "50,3,6,12,3,0,1,42,,17,1,2.50,4,0,0.33,9,");
}

} // namespace
