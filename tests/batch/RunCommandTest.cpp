// The run command as the user meets it: the built program, its CSV and its files.
#include "BatchProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(RunCommand, TheSameSeedGivesTheSameCsvTwice) {
  const TBatchResult first = RunBatch(ShortRun);
  const TBatchResult second = RunBatch(ShortRun);
  ASSERT_EQ(first.ExitCode, 0) << first.Err;
  ASSERT_EQ(second.ExitCode, 0) << second.Err;
  EXPECT_EQ(first.Out, second.Out);
  const std::vector<std::string> lines = Lines(first.Out);
  // The 61 lines are the header and one row for each of the 60 chronons. The size is asserted
  // first, since lines[1] and back() need lines to read.
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines.front(), "chronon,fish,sharks");
  EXPECT_TRUE(lines[1].starts_with("1,"));
  EXPECT_TRUE(lines.back().starts_with("60,"));
}

TEST(RunCommand, AnotherSeedGivesAnotherRun) {
  const TBatchResult first = RunBatch(ShortRun);
  // The chronons must match those of ShortRun: with another length the outputs would differ
  // whatever the seed did.
  const TBatchResult other = RunBatch({"run", "--seed", "4712", "--chronons", "60"});
  ASSERT_EQ(other.ExitCode, 0) << other.Err;
  EXPECT_NE(first.Out, other.Out);
}

// 5184 cells: half of them fish and 3 % sharks by default, 1 % fish when asked for.
TEST(RunCommand, TheFirstRowIsTheSeededOceanWithTheWindowsDefaults) {
  // Shares are cut down to whole creatures: 3 % of 5184 is 155.52 and gives 155, 1 % is 51.84 and
  // gives 51, 10 % is 518.4 and gives 518.
  EXPECT_EQ(Lines(RunBatch(ShortRun).Out).at(1), "1,2592,155");
  EXPECT_EQ(Lines(RunBatch(With(ShortRun, {"--fish-share", "1"})).Out).at(1), "1,51,155");
  EXPECT_EQ(Lines(RunBatch(With(ShortRun, {"--shark-share", "10"})).Out).at(1), "1,2592,518");
}

TEST(RunCommand, TheCsvFileHoldsWhatStandardOutputWouldAndNothingElseIsLeft) {
  const TScratchDirectory directory;
  const TBatchResult toFile = RunBatch(With(ShortRun, {"--csv", directory.File("run.csv")}));
  ASSERT_EQ(toFile.ExitCode, 0) << toFile.Err;
  EXPECT_EQ(toFile.Out, "");
  EXPECT_EQ(ReadFile(directory.File("run.csv")), RunBatch(ShortRun).Out);
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"run.csv"});
}

TEST(RunCommand, AnExistingFileIsReplacedWhole) {
  const TScratchDirectory directory;
  const std::string path = directory.File("run.csv");
  // The first run writes 300 rows, more than ShortRun's 60, so a file written over without being
  // cut would still end in old rows.
  ASSERT_EQ(RunBatch({"run", "--seed", "1", "--chronons", "300", "--csv", path}).ExitCode, 0);
  ASSERT_EQ(RunBatch(With(ShortRun, {"--csv", path})).ExitCode, 0);
  EXPECT_EQ(ReadFile(path), RunBatch(ShortRun).Out);
}

TEST(RunCommand, Variant2ChangesTheRun) {
  const TBatchResult variant2 = RunBatch(With(ShortRun, {"--variant2"}));
  ASSERT_EQ(variant2.ExitCode, 0) << variant2.Err;
  EXPECT_NE(variant2.Out, RunBatch(ShortRun).Out);
}

} // namespace
