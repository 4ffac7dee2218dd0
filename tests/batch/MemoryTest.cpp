// Memory that does not grow with the run: the table is streamed and the chart keeps a fixed-size
// envelope, and nothing is reserved for chronons that may never come.
#include "BatchProcess.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> RunWithBothOutputs(const TScratchDirectory& directory,
                                            const std::string& chronons) {
  return {"run",
          "--seed",
          "1",
          "--chronons",
          chronons,
          "--csv",
          directory.File("run.csv"),
          "--plot",
          directory.File("run.png")};
}

// Keeping every census for the chart took about 310 bytes a chronon, 18 MB more for the longer run.
TEST(Memory, ALongRunPeaksNoHigherThanAShortOne) {
  const TScratchDirectory directory;
  const TBatchResult shortRun = RunBatch(RunWithBothOutputs(directory, "2000"));
  const TBatchResult longRun = RunBatch(RunWithBothOutputs(directory, "60000"));
  ASSERT_EQ(shortRun.ExitCode, 0) << shortRun.Err;
  ASSERT_EQ(longRun.ExitCode, 0) << longRun.Err;
  EXPECT_LT(longRun.PeakKilobytes - shortRun.PeakKilobytes, 4 * 1024)
      << shortRun.PeakKilobytes << " kB against " << longRun.PeakKilobytes << " kB";
}

// Reserving room for 10^8 rows alone took 1.2 GB of address space, before the first chronon.
TEST(Memory, ARunStoppedByExtinctionNeedsOnlyWhatItUsed) {
  const TScratchDirectory directory;
  std::vector<std::string> arguments = RunWithBothOutputs(directory, "100000000");
  arguments.insert(arguments.end(), {"--stop-on-extinction", "--fish-share", "100"});
  const TBatchResult result = RunBatch({.Arguments = arguments, .AddressSpace = 512 * 1024 * 1024});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(Lines(ReadFile(directory.File("run.csv"))).size(), 2u);
}

// Memory that runs out all the same is named in words, not as std::bad_alloc; a sweep that would
// not fit is refused before any worker starts.
struct TOutOfMemoryCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Err; // how its one line begins
};

void PrintTo(const TOutOfMemoryCase& memory, std::ostream* out) { *out << memory.Name; }

class OutOfMemory : public testing::TestWithParam<TOutOfMemoryCase> {};

TEST_P(OutOfMemory, IsSaidInWordsAndWritesNothing) {
  const TScratchDirectory directory;
  const TBatchResult result =
      RunBatch({.Arguments = With(GetParam().Arguments, {"--csv", directory.File("out.csv")}),
                .AddressSpace = 150 * 1024 * 1024});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_TRUE(result.Err.starts_with(GetParam().Err)) << result.Err;
  EXPECT_EQ(Lines(result.Err).size(), 1u) << result.Err;
  EXPECT_TRUE(directory.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutOfMemory,
    testing::Values(
        TOutOfMemoryCase{"AnOcean",
                         {"run", "--seed", "1", "--chronons", "3", "--size", "4096"},
                         "nerim-batch: not enough memory for an ocean of 4096 × 4096 cells "
                         "(about 235 MB)\n"},
        TOutOfMemoryCase{"ASweepsWorker",
                         {"sweep", "--seed", "1", "--chronons", "3", "--runs", "2", "--jobs", "2",
                          "--size", "4096"},
                         "nerim-batch: not enough memory for one worker of the sweep: it needs "
                         "about 239 MB for an ocean of 4096 × 4096 cells and the census of 3 "
                         "chronons, and only "},
        TOutOfMemoryCase{"ASweepsWorkerBesideOthers",
                         {"sweep", "--seed", "1", "--chronons", "3", "--runs", "2", "--jobs", "2",
                          "size=8..4096:4088"},
                         "nerim-batch: not enough memory for one worker of the sweep: it needs "
                         "about 239 MB for an ocean of 4096 × 4096 cells"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
