// A run kept in a snapshot goes on with --from exactly as the run that was never stopped: the same
// rows after the snapshot's chronon and the same final ocean, byte for byte; and a run killed at
// any moment goes on from its last checkpoint.
#include "BatchProcess.h"
#include "SnapshotFile.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

using testing::HasSubstr;

struct TResumeCase {
  const char* Name;
  // Given to the first part, to the resumed part and to the unbroken run alike, so that the stop
  // is the only difference between them.
  std::vector<std::string> Settings;
  int SavedAt; // the chronon of the last row before the snapshot
  // The last chronon of both the unbroken and the resumed run. With --stop-on-extinction it is
  // only an upper limit.
  int Total;
};

const TResumeCase ResumeCases[] = {
    {"OneCell", {"--size", "1"}, 4, 9},
    {"Five", {"--size", "5"}, 11, 40},
    {"Window", {}, 50, 120},
    {"Hundred", {"--size", "100", "--variant2", "--starve", "3"}, 20, 50},
    {"OddLarge", {"--size", "257", "--fish-breed", "2", "--shark-breed", "2"}, 8, 20},
    {"StoppedOnExtinction", {"--size", "8", "--shark-share", "60", "--stop-on-extinction"}, 3, 200},
};

// The chronons count from the start of the run, even with --from: the resumed part is given Total,
// not Total less SavedAt.
std::vector<std::string> ResumeArguments(const TResumeCase& c, int chronons,
                                         const std::vector<std::string>& more) {
  std::vector<std::string> arguments{"run", "--chronons", std::to_string(chronons)};
  arguments.insert(arguments.end(), c.Settings.begin(), c.Settings.end());
  return With(arguments, more);
}

class ResumeTest : public testing::TestWithParam<TResumeCase> {};

TEST_P(ResumeTest, GoesOnAsTheRunNeverStopped) {
  const TResumeCase& c = GetParam();
  const TScratchDirectory dir;
  const TBatchResult straight =
      RunBatch(ResumeArguments(c, c.Total, {"--seed", "9", "--save", dir.File("straight.npz")}));
  ASSERT_EQ(straight.ExitCode, 0) << straight.Err;
  const TBatchResult first =
      RunBatch(ResumeArguments(c, c.SavedAt, {"--seed", "9", "--save", dir.File("kept.npz")}));
  ASSERT_EQ(first.ExitCode, 0) << first.Err;
  // The seed comes from the snapshot; the other options are the first run's, as a job that is
  // started again gives them.
  const TBatchResult rest = RunBatch(ResumeArguments(
      c, c.Total, {"--from", dir.File("kept.npz"), "--save", dir.File("kept.npz")}));
  ASSERT_EQ(rest.ExitCode, 0) << rest.Err;

  std::vector<std::string> joined = Lines(first.Out);
  const std::vector<std::string> more = Lines(rest.Out);
  ASSERT_FALSE(more.empty());
  // Leaves out the second header; the assertion above makes sure there is one to skip. For the
  // case Five, the rows 1 to 11 are followed by 12 to 40.
  joined.insert(joined.end(), more.begin() + 1, more.end());
  EXPECT_EQ(joined, Lines(straight.Out));
  // The resumed run saved over the snapshot it had started from, so kept.npz now holds its end.
  // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
  EXPECT_TRUE(ReadFile(dir.File("kept.npz")) == ReadFile(dir.File("straight.npz")))
      << "the final oceans differ";
}

INSTANTIATE_TEST_SUITE_P(Runs, ResumeTest, testing::ValuesIn(ResumeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ResumeTest, SettingsGivenWithFromActFromItsChronon) {
  const TScratchDirectory dir;
  ASSERT_EQ(
      RunBatch({"run", "--seed", "3", "--chronons", "10", "--save", dir.File("a.npz")}).ExitCode,
      0);
  const TBatchResult changed = RunBatch({"run", "--from", dir.File("a.npz"), "--chronons", "30",
                                         "--starve", "9", "--save", dir.File("b.npz")});
  ASSERT_EQ(changed.ExitCode, 0) << changed.Err;
  const TSnapshot b = OpenSnapshot(dir.File("b.npz"));
  EXPECT_EQ(b.Settings.SharkStarve, 9);
  // An option that is not given keeps the snapshot's value, here the default the first run had
  // used.
  EXPECT_EQ(b.Settings.FishBreed, TModelSettings{}.FishBreed);
  EXPECT_EQ(b.StartSeed, 3u);
  // A snapshot stands at the chronon after its last row, so 30 rows leave it at 31. The history
  // has all 30 rows, the 10 from before the first snapshot included.
  EXPECT_EQ(b.Chronon, 31);
  EXPECT_EQ(b.History.size(), 30u);
}

// Killed outright at a moment it cannot choose, the run leaves its last checkpoint whole, and
// going on from it gives the rows and the ocean of the run that was never killed.
TEST(CheckpointTest, KilledRunGoesOnFromItsLastCheckpoint) {
  const TScratchDirectory dir;
  // The run must last longer than the waiting below: if it ended first, Wait would not report
  // SIGKILL.
  const std::vector<std::string> common{"--seed", "77", "--size", "300", "--chronons", "4000"};
  TBatchProcess killed({With(With({"run"}, common), {"--csv", dir.File("killed.csv"), "--save",
                                                     dir.File("ck.npz"), "--save-every", "7"})});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Without a checkpoint there is nothing to go on from. The deadline keeps the test from hanging
  // if none appears.
  while (!std::filesystem::exists(dir.File("ck.npz")) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Lets the run get past its first checkpoint, so that the signal may fall between two saves or
  // in the middle of one.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  kill(killed.Pid(), SIGKILL);
  ASSERT_EQ(killed.Wait().Signal, SIGKILL);
  // The CSV appears under its name only when the run is complete, so a killed run leaves none
  // there.
  EXPECT_FALSE(std::filesystem::exists(dir.File("killed.csv")));

  const TSnapshot checkpoint = OpenSnapshot(dir.File("ck.npz"));
  // Saved after row 7, 14 and so on, the ocean stands at chronon 8, 15 and so on.
  EXPECT_EQ((checkpoint.Chronon - 1) % 7, 0);
  const TBatchResult resumed = RunBatch(
      {"run", "--from", dir.File("ck.npz"), "--chronons", "4000", "--save", dir.File("end.npz")});
  ASSERT_EQ(resumed.ExitCode, 0) << resumed.Err;
  const TBatchResult straight =
      RunBatch(With(With({"run"}, common), {"--save", dir.File("all.npz")}));
  std::vector<std::string> straightLines = Lines(straight.Out);
  std::vector<std::string> expected{straightLines.front()};
  expected.insert(expected.end(), straightLines.begin() + checkpoint.Chronon, straightLines.end());
  EXPECT_EQ(Lines(resumed.Out), expected);
  EXPECT_TRUE(ReadFile(dir.File("end.npz")) == ReadFile(dir.File("all.npz")))
      << "the final oceans differ";
}

struct TRefusal {
  const char* Name;
  // Added behind --from and the snapshot. A value that starts with DIR/ stands for a file in the
  // scratch directory, whose path is known only while the test runs.
  std::vector<std::string> Arguments;
  const char* Message;
};

// The snapshot they meet has seed 5, a field of 30 x 30 and 20 rows, and so stands at chronon 21.
// That is why --chronons 20 lies before it and 50 does not.
const TRefusal Refusals[] = {
    {"SeedOfAnother", {"--seed", "4", "--chronons", "50"}, "--seed: differs from the start seed 5"},
    {"SizeOfAnother",
     {"--size", "40", "--chronons", "50"},
     "--size: differs from the snapshot's ocean of 30 x 30"},
    {"EndBeforeIt", {"--chronons", "20"}, "--chronons: the snapshot stands at chronon 21 already"},
    {"SaveEveryAlone", {"--chronons", "50", "--save-every", "5"}, "--save-every: needs --save"},
    {"SaveEveryZero",
     {"--chronons", "50", "--save", "DIR/x.npz", "--save-every", "0"},
     "--save-every"},
    {"SaveOverCsv",
     {"--chronons", "50", "--save", "DIR/x.csv", "--csv", "DIR/x.csv"},
     "--save: names the same file"},
};

class RefusalTest : public testing::TestWithParam<TRefusal> {};

TEST_P(RefusalTest, SaysWhyAndWritesNothing) {
  const TScratchDirectory dir;
  ASSERT_EQ(RunBatch({"run", "--seed", "5", "--size", "30", "--chronons", "20", "--save",
                      dir.File("kept.npz")})
                .ExitCode,
            0);
  const std::string kept = ReadFile(dir.File("kept.npz"));
  std::vector<std::string> arguments = With({"run", "--from", dir.File("kept.npz")}, {});
  // Cuts off the four characters of the prefix: DIR/x.csv becomes the file x.csv in this test's
  // directory.
  for (const std::string& argument : GetParam().Arguments)
    arguments.push_back(argument.starts_with("DIR/") ? dir.File(argument.substr(4)) : argument);
  const TBatchResult result = RunBatch(arguments);
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Err, HasSubstr(GetParam().Message));
  // The complete list, so neither an output file nor a temporary one may have been made before the
  // refusal.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept.npz"});
  EXPECT_TRUE(ReadFile(dir.File("kept.npz")) == kept) << "the snapshot was changed";
}

INSTANTIATE_TEST_SUITE_P(Arguments, RefusalTest, testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RefusalTest, BadSnapshotIsNamed) {
  const TScratchDirectory dir;
  // The stream is a temporary and closes at the end of this statement, so the text is in the file
  // before the program opens it.
  std::ofstream(dir.File("bad.npz")) << "chronon,fish,sharks\n";
  const TBatchResult result = RunBatch({"run", "--from", dir.File("bad.npz"), "--chronons", "5"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_THAT(result.Err,
              HasSubstr("--from: " + dir.File("bad.npz") + ": the file is no zip archive"));
  EXPECT_EQ(result.Out, "");
}

} // namespace
