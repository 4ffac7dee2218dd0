// A sweep's progress: a line rewritten in place on a terminal, a plain line at most once a minute
// in a file or a pipe, none when quiet; as a person sees it in a terminal and in a log.
#include "Progress.h"

#include "BatchProcess.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct TStyleCase {
  TProgressRequest Request;
  bool Terminal;
  TProgressStyle Style;
};

TEST(ProgressStyle, FollowsTheRequestAndThenTheTerminal) {
  const TStyleCase cases[] = {
      {TProgressRequest::Automatic, true, TProgressStyle::Rewritten},
      {TProgressRequest::Automatic, false, TProgressStyle::Logged},
      {TProgressRequest::Shown, false, TProgressStyle::Rewritten},
      {TProgressRequest::Shown, true, TProgressStyle::Rewritten},
      {TProgressRequest::Quiet, true, TProgressStyle::None},
      {TProgressRequest::Quiet, false, TProgressStyle::None},
  };
  for (const TStyleCase& style : cases)
    EXPECT_EQ(ProgressStyle(style.Request, style.Terminal), style.Style)
        << static_cast<int>(style.Request) << " terminal " << style.Terminal;
}

// Runs finishing at these seconds after the start, one each.
const std::chrono::seconds Finished[] = {10s, 59s, 60s, 61s, 100s, 119s, 121s, 300s};

// What a progress of the style writes, with a clock that stands at each finishing time in turn.
std::string Written(TProgressStyle style) {
  std::string written;
  const auto start = std::chrono::steady_clock::time_point{} + 1000s;
  auto now = start;
  {
    TProgress progress(
        style, "sweep", std::size(Finished),
        [&written](std::string_view text) { written.append(text); }, [&now] { return now; });
    for (std::size_t k = 0; k < std::size(Finished); ++k) {
      now = start + Finished[k];
      progress.Show(k + 1);
    }
  }
  return written;
}

TEST(Progress, IsRewrittenInPlaceAndEndedOnce) {
  std::string expected;
  for (std::size_t k = 0; k <= std::size(Finished); ++k)
    expected += "\rsweep: " + std::to_string(k) + " of 8 runs done";
  EXPECT_EQ(Written(TProgressStyle::Rewritten), expected + "\n");
}

TEST(Progress, IsLoggedAsPlainLinesAtMostOnceAMinute) {
  EXPECT_EQ(Written(TProgressStyle::Logged), "sweep: 3 of 8 runs done\n"
                                             "sweep: 7 of 8 runs done\n"
                                             "sweep: 8 of 8 runs done\n");
}

TEST(Progress, IsNotShownWhenQuiet) { EXPECT_EQ(Written(TProgressStyle::None), ""); }

const std::vector<std::string> ShortSweep{"sweep",  "--seed", "3",      "--chronons", "200",
                                          "--runs", "4",      "--jobs", "2"};

// Standard error is a file here, as in a batch job's log.
TEST(ProgressOfASweep, WritesNoCarriageReturnIntoAFile) {
  const TBatchResult result = RunBatch(ShortSweep);
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err.find('\r'), std::string::npos) << result.Err;
  EXPECT_EQ(result.Err, "");
}

TEST(ProgressOfASweep, IsRewrittenInAFileWhenAsked) {
  const TBatchResult result = RunBatch(With(ShortSweep, {"--progress"}));
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_TRUE(result.Err.starts_with("\rsweep: 0 of 4 runs done\r")) << result.Err;
  EXPECT_TRUE(result.Err.ends_with("\rsweep: 4 of 4 runs done\n")) << result.Err;
}

TEST(ProgressOfASweep, QuietAndShownTogetherAreABadArgument) {
  const TBatchResult result = RunBatch(With(ShortSweep, {"--progress", "--quiet"}));
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(result.Err.starts_with("nerim-batch: --quiet: asks for no progress, and --progress "
                                     "for it; give one of them\n"))
      << result.Err;
}

} // namespace
