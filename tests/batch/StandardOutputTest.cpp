// Standard output that cannot take the table: a full device is an error of one line, a reader
// that went away ends the program quietly, as it ends other Unix tools.
#include "BatchProcess.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(StandardOutput, AFullDeviceEndsTheProgramWithOneLineAndExitCode1) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const TBatchResult result =
      RunBatch({.Arguments = {"run", "--seed", "1", "--chronons", "60"}, .StandardOutput = full});
  close(full);
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "nerim-batch: cannot write standard output: No space left on device\n");
}

// The chart's temporary file goes too; a table longer than any pipe holds meets the closed end.
TEST(StandardOutput, AClosedPipeEndsTheProgramQuietlyAndLeavesNoFile) {
  const TScratchDirectory directory;
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  close(ends[0]);
  const TBatchResult result = RunBatch({.Arguments = {"run", "--seed", "1", "--chronons", "20000",
                                                      "--plot", directory.File("run.png")},
                                        .StandardOutput = ends[1]});
  close(ends[1]);
  EXPECT_EQ(result.Signal, SIGPIPE);
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(directory.Entries().empty());
}

} // namespace
