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

} // namespace
