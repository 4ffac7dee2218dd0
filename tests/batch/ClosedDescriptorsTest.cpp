// A program started with standard input, output or error closed (`2>&-`) still writes exactly
// its outputs: no file it opens may take the place of a standard descriptor and receive the
// progress lines or the messages meant for it.
#include "BatchProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const std::vector<std::string> Sweep{"sweep", "--seed", "1", "--chronons", "50", "--runs", "2"};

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
    testing::Values(
        TClosedCase{"SweepWithoutStandardError", Sweep, {STDERR_FILENO}},
        TClosedCase{"ShardWithoutStandardError", With(Sweep, {"--shard", "1/2"}), {STDERR_FILENO}},
        TClosedCase{"SweepWithoutAnyStandardDescriptor",
                    Sweep,
                    {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
        TClosedCase{"RunWithoutStandardOutputAndError",
                    With(ShortRun, {"--plot", "DIR/run.png"}),
                    {STDOUT_FILENO, STDERR_FILENO},
                    {"out.csv", "run.png"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
