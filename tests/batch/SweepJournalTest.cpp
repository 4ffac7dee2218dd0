// A sweep stopped at any moment and started again with the same arguments runs only the runs its
// journal does not hold, and writes the CSV of the sweep that was never stopped, byte for byte.
#include "BatchProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

const std::vector<std::string> JournalledSweep{
    "sweep", "--seed", "8", "--chronons", "1500", "--runs", "16", "--jobs", "2", "fish-breed=3..4"};

// Kills the sweep outright once its journal holds a few runs (of 128 bytes each) but not all.
void KillMidway(const std::vector<std::string>& arguments, const std::string& journal) {
  TBatchProcess sweep(TLaunch{arguments});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline &&
         (!fs::exists(journal) || fs::file_size(journal) < 600))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  kill(sweep.Pid(), SIGKILL);
  ASSERT_EQ(sweep.Wait().Signal, SIGKILL) << "the sweep finished before it could be stopped";
}

struct TJournalCase {
  const char* Name;
  std::vector<std::string> More;
};

class SweepJournalTest : public testing::TestWithParam<TJournalCase> {};

TEST_P(SweepJournalTest, StoppedSweepStartedAgainWritesTheWholeSweep) {
  const TScratchDirectory dir;
  const std::vector<std::string> sweep = With(JournalledSweep, GetParam().More);
  ASSERT_EQ(RunBatch(With(sweep, {"--csv", dir.File("whole.csv")})).ExitCode, 0);
  const std::vector<std::string> stopped = With(sweep, {"--csv", dir.File("out.csv")});
  KillMidway(stopped, dir.File("out.csv.journal"));
  // A kill in the middle of a write leaves a torn record, which is run again.
  std::ofstream(dir.File("out.csv.journal"), std::ios::app) << "torn";

  const TBatchResult again = RunBatch(stopped);
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_EQ(ReadFile(dir.File("out.csv")), ReadFile(dir.File("whole.csv")));
  EXPECT_FALSE(fs::exists(dir.File("out.csv.journal")));
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SweepJournalTest,
                         testing::Values(TJournalCase{"Whole", {}},
                                         TJournalCase{"Shard", {"--shard", "1/3"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SweepJournalTest, JournalOfAnotherSweepIsRefusedAndKept) {
  const TScratchDirectory dir;
  KillMidway(With(JournalledSweep, {"--csv", dir.File("out.csv")}), dir.File("out.csv.journal"));
  const std::string journal = ReadFile(dir.File("out.csv.journal"));
  const TBatchResult other = RunBatch(
      {"sweep", "--seed", "9", "--chronons", "30", "--runs", "2", "--csv", dir.File("out.csv")});
  EXPECT_EQ(other.ExitCode, 2);
  EXPECT_THAT(other.Err, HasSubstr("out.csv.journal: holds the finished runs of another sweep"));
  EXPECT_EQ(ReadFile(dir.File("out.csv.journal")), journal);
  EXPECT_FALSE(fs::exists(dir.File("out.csv")));
}

TEST(SweepJournalTest, SweepToStandardOutputKeepsNone) {
  const TScratchDirectory dir;
  TLaunch launch{{"sweep", "--seed", "1", "--chronons", "20", "--runs", "2"}};
  launch.WorkingDirectory = dir.File("");
  EXPECT_EQ(RunBatch(launch).ExitCode, 0);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
}

} // namespace
