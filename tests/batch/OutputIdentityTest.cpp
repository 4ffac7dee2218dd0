// Which file an output finally is: named in any spelling, through /dev/stdout or /dev/fd/N, as a
// pipe or a socket. Two outputs that end in one file are a bad argument, whether or not the file
// exists yet; standard output that is a pipe or a socket is written as "-" is.
#include "BatchProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string CsvToOne = "nerim-batch: --plot: names the same file as --csv";

// The run writes its CSV to "same" in the scratch directory, its chart to the other spelling.
class SpellingOfOneNewFile : public testing::TestWithParam<const char*> {};

TEST_P(SpellingOfOneNewFile, IsRefusedAndNothingIsWritten) {
  const TScratchDirectory directory;
  const std::string spelling = ::InDirectory({GetParam()}, directory.File("")).front();
  const TBatchResult result =
      RunBatch({.Arguments = With(ShortRun, {"--csv", "same", "--plot", spelling}),
                .WorkingDirectory = directory.File("")});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(result.Err.starts_with(CsvToOne)) << result.Err;
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, SpellingOfOneNewFile,
                         testing::Values("./same", ".//same", "dd/../same", "DIR/same",
                                         "DIR//./same"));

// A second name of an existing file, and standard output that is a file as /dev/stdout.
TEST(OutputIdentity, AHardLinkOfTheCsvIsRefusedAsThePlot) {
  const TScratchDirectory directory;
  std::ofstream(directory.File("table.csv")) << "old\n";
  ASSERT_EQ(link(directory.File("table.csv").c_str(), directory.File("other.name").c_str()), 0);
  const TBatchResult result = RunBatch(With(
      ShortRun, {"--csv", directory.File("table.csv"), "--plot", directory.File("other.name")}));
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(result.Err.starts_with(CsvToOne)) << result.Err;
  EXPECT_EQ(ReadFile(directory.File("table.csv")), "old\n");
}

TEST(OutputIdentity, ThePlotOnStandardOutputBesideTheCsvIsRefused) {
  const TScratchDirectory directory;
  const int both = open(directory.File("both.out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(both, 0);
  const TBatchResult result =
      RunBatch({.Arguments = With(ShortRun, {"--plot", "/dev/stdout"}), .StandardOutput = both});
  close(both);
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(result.Err.starts_with(CsvToOne)) << result.Err;
  EXPECT_EQ(ReadFile(directory.File("both.out")), "");
}

// Both may go where everything is thrown away, whether named alike or not.
struct TNullCase {
  const char* Name;
  std::vector<std::string> Outputs;
};

void PrintTo(const TNullCase& null, std::ostream* out) { *out << null.Name; }

class TheNullDevice : public testing::TestWithParam<TNullCase> {};

TEST_P(TheNullDevice, TakesBothOutputs) {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const TBatchResult result =
      RunBatch({.Arguments = With(ShortRun, GetParam().Outputs), .StandardOutput = null});
  close(null);
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, TheNullDevice,
    testing::Values(TNullCase{"AsStandardOutput", {"--plot", "/dev/null"}},
                    TNullCase{"NamedTwice", {"--csv", "/dev/null", "--plot", "/dev/null"}},
                    TNullCase{"SpelledTwoWays",
                              {"--csv", "/dev/null", "--plot", "/dev/../dev/null"}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TChannelCase {
  const char* Name;
  const char* Path; // names standard output
  bool Socket;      // else a pipe
};

void PrintTo(const TChannelCase& channel, std::ostream* out) { *out << channel.Name; }

class StandardOutputByName : public testing::TestWithParam<TChannelCase> {};

TEST_P(StandardOutputByName, IsWrittenDirectlyWhenItIsAPipeOrASocket) {
  const TChannelCase& channel = GetParam();
  int ends[2];
  ASSERT_EQ(channel.Socket ? socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends)
                           : pipe2(ends, O_CLOEXEC),
            0);
  std::string received;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
      received.append(buffer, got);
  });
  const TBatchResult result =
      RunBatch({.Arguments = With(ShortRun, {"--csv", channel.Path}), .StandardOutput = ends[1]});
  if (channel.Socket) shutdown(ends[1], SHUT_WR);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(received, RunBatch(ShortRun).Out);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardOutputByName,
                         testing::Values(TChannelCase{"DevStdoutPipe", "/dev/stdout", false},
                                         TChannelCase{"DevFdPipe", "/dev/fd/1", false},
                                         TChannelCase{"ProcSelfFdPipe", "/proc/self/fd/1", false},
                                         TChannelCase{"DevStdoutSocket", "/dev/stdout", true},
                                         TChannelCase{"DevFdSocket", "/dev/fd/1", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
