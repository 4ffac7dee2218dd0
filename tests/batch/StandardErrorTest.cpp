// Standard error is a courtesy: when its reader goes away (`2> >(head -c 1)`, `2>&1 | head`), the
// program goes on without it, writes the outputs it was asked for, and ends as it would have
// ended with a reader there.
#include "BatchProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct TGoneCase {
  const char* Name;
  std::vector<std::string> Arguments; // "DIR" stands for a scratch directory
  int ExitCode;
  std::string Output; // the file in DIR that the arguments write; empty: none
};

void PrintTo(const TGoneCase& gone, std::ostream* out) { *out << gone.Name; }

class StandardErrorGone : public testing::TestWithParam<TGoneCase> {};

TEST_P(StandardErrorGone, TheProgramGoesOnAndEndsAsItWouldHave) {
  const TGoneCase& gone = GetParam();
  const TScratchDirectory withReader;
  const TBatchResult expected = RunBatch(::InDirectory(gone.Arguments, withReader.File("")));
  const TScratchDirectory readerGone;
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  close(ends[0]);
  const TBatchResult result = RunBatch(
      {.Arguments = ::InDirectory(gone.Arguments, readerGone.File("")), .StandardError = ends[1]});
  close(ends[1]);
  EXPECT_EQ(result.Signal, 0);
  EXPECT_EQ(result.ExitCode, gone.ExitCode);
  EXPECT_EQ(expected.ExitCode, gone.ExitCode) << expected.Err;
  if (gone.Output.empty()) return;
  EXPECT_EQ(ReadFile(readerGone.File(gone.Output)), ReadFile(withReader.File(gone.Output)));
  EXPECT_NE(ReadFile(withReader.File(gone.Output)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, StandardErrorGone,
    testing::Values(TGoneCase{"SweepWithItsProgress",
                              {"sweep", "--seed", "1", "--chronons", "300", "--runs", "6", "--jobs",
                               "2", "--csv", "DIR/sweep.csv"},
                              0,
                              "sweep.csv"},
                    TGoneCase{"RunWithAWarning",
                              {"run", "--seed", "1", "--chronons", "50", "--fish-breed", "300",
                               "--csv", "DIR/run.csv"},
                              0,
                              "run.csv"},
                    TGoneCase{"BadArgumentWithTheUsage", {"run", "--seed", "1"}, 2, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
