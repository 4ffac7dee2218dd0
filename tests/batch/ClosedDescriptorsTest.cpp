// A program started with standard input, output or error closed (`2>&-`) still writes exactly
// its outputs: no file it opens may take the place of a standard descriptor and receive the
// progress lines or the messages meant for it.
#include "BatchProcess.h"
#include "StandardDescriptors.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::vector<std::string> DescriptorSweep{"sweep", "--seed", "1", "--chronons",
                                               "50",    "--runs", "2"};

struct TClosedCase {
  const char* Name;
  std::vector<std::string> Arguments; // the output goes to DIR/out.csv
  std::vector<int> Closed;
  std::vector<std::string> Entries{"out.csv"}; // afterwards in DIR
};

void PrintTo(const TClosedCase& closed, std::ostream* out) { *out << closed.Name; }

class ClosedDescriptors : public testing::TestWithParam<TClosedCase> {};

TEST_P(ClosedDescriptors, LeaveTheOutputAsWithEveryDescriptorOpen) {
  const TClosedCase& closed = GetParam();
  const TScratchDirectory directory;
  const std::vector<std::string> arguments =
      ::InDirectory(With(closed.Arguments, {"--csv", "DIR/out.csv"}), directory.File(""));
  ASSERT_EQ(RunBatch(arguments).ExitCode, 0);
  const std::string expected = ReadFile(directory.File("out.csv"));
  ASSERT_EQ(unlink(directory.File("out.csv").c_str()), 0);
  const TBatchResult result =
      RunBatch({.Arguments = arguments, .ClosedDescriptors = closed.Closed});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(ReadFile(directory.File("out.csv")), expected);
  EXPECT_EQ(directory.Entries(), closed.Entries);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosedDescriptors,
    testing::Values(TClosedCase{"SweepWithoutStandardError", DescriptorSweep, {STDERR_FILENO}},
                    TClosedCase{"ShardWithoutStandardError",
                                With(DescriptorSweep, {"--shard", "1/2"}),
                                {STDERR_FILENO}},
                    TClosedCase{"SweepWithoutAnyStandardDescriptor",
                                DescriptorSweep,
                                {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
                    TClosedCase{"RunWithoutStandardOutputAndError",
                                With(ShortRun, {"--plot", "DIR/run.png"}),
                                {STDOUT_FILENO, STDERR_FILENO},
                                {"out.csv", "run.png"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The function that nerim-batch and pnerim call first, in a child whose standard input and error
// are closed: those two become the null device, standard output stays what it was.
TEST(OpenClosedStandardDescriptors, OpensTheNullDeviceOnlyOnTheClosedOnes) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct stat before {};
    fstat(STDOUT_FILENO, &before);
    close(STDIN_FILENO);
    close(STDERR_FILENO);
    OpenClosedStandardDescriptors();
    const auto isNull = [](int descriptor) {
      struct stat status {};
      return fstat(descriptor, &status) == 0 && S_ISCHR(status.st_mode) &&
             status.st_rdev == makedev(1, 3);
    };
    struct stat after {};
    fstat(STDOUT_FILENO, &after);
    const bool outputKept = after.st_dev == before.st_dev && after.st_ino == before.st_ino;
    _exit(isNull(STDIN_FILENO) && isNull(STDERR_FILENO) && outputKept ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
