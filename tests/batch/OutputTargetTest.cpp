// Every kind of place an output can name, with the exit code, the message and what is on disk
// afterwards: nothing is clobbered, nothing is lost, and a finished output is kept.
#include "BatchProcess.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Long enough that its CSV does not fit on the small file system.
const std::vector<std::string> LongerRun{"run", "--seed", "4711", "--chronons", "3000"};

// Runs the program once more and takes its standard output, so the expected table comes from the
// program itself: equal arguments must give equal bytes.
std::string CsvOf(const std::vector<std::string>& run) { return RunBatch(run).Out; }

// Uses lstat, so a symbolic link reports its own type and not its target's. If the call fails, the
// zeroed status gives mode 0, which no S_IS... test accepts.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status.st_mode;
}

// A tmpfs of its own under the scratch directory, so that even root meets a read-only or a full
// file system; unmounted again at the end.
class TSmallFileSystem {
public:
  // The parent directory must exist already. A failed mount is only remembered, not thrown, so
  // that the caller can skip its test.
  TSmallFileSystem(const std::string& path, bool readOnly) : FPath(path) {
    fs::create_directory(FPath);
    // The size holds for both kinds: 16 KiB takes a few bytes of an old file but not the table of
    // LongerRun.
    FMounted = mount("tmpfs", FPath.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=16k") == 0;
  }
  // Unmounts only what was mounted here; MNT_DETACH takes the mount out of the tree even while
  // something in it is still in use.
  ~TSmallFileSystem() {
    if (FMounted) umount2(FPath.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return FMounted; }

private:
  std::string FPath;
  bool FMounted = false;
};

// A file system of its own under DIR/small, for what root meets nowhere else.
enum class TMount { None, ReadOnly, Full };

// The rows below fill the fields by position, so their order matters; the two with defaults come
// last because few rows need them.
struct TTargetCase {
  const char* Name;
  // Makes the target in the scratch directory and gives the options naming it ("DIR" stands for
  // the directory).
  std::vector<std::string> Options;
  // May be null. It runs after the mount, so it can put files into DIR/small.
  std::function<void(const TScratchDirectory&)> Prepare;
  // 0 for success, 1 for an output that cannot be written, 2 for bad arguments; 1 also turns on
  // the one-line check in the test body.
  int ExitCode;
  std::string Message; // a part of standard error; empty: standard error stays empty
  // What must be on disk afterwards; run is the result, csv the table a short run writes.
  std::function<void(const TScratchDirectory&, const TBatchResult& run, const std::string& csv)>
      Check;
  // With None, DIR/small is not even created, so the listing of the directory shows only what the
  // case itself made.
  TMount Mount = TMount::None;
  std::vector<std::string> Run = ShortRun;
};

// Found by GoogleTest through the argument's type; without it a failing case would be shown as raw
// bytes.
void PrintTo(const TTargetCase& target, std::ostream* out) { *out << target.Name; }

class OutputTarget : public testing::TestWithParam<TTargetCase> {};

TEST_P(OutputTarget, EndsAsExpectedAndLeavesTheDiskAsExpected) {
  const TTargetCase& target = GetParam();
  const TScratchDirectory directory;
  // Declared after the directory and so destroyed before it: the file system is unmounted while
  // the path it is mounted on still belongs to a living scratch directory.
  std::unique_ptr<TSmallFileSystem> small;
  if (target.Mount != TMount::None) {
    small = std::make_unique<TSmallFileSystem>(directory.File("small"),
                                               target.Mount == TMount::ReadOnly);
    // Mounting usually needs privileges, so a refusal skips the case; GTEST_SKIP returns from the
    // test body, and both destructors still run.
    if (!small->Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  }
  if (target.Prepare) target.Prepare(directory);
  std::vector<std::string> arguments = target.Run;
  const std::vector<std::string> options = InDirectory(target.Options, directory.File(""));
  arguments.insert(arguments.end(), options.begin(), options.end());
  const TBatchResult result = RunBatch(arguments);
  EXPECT_EQ(result.ExitCode, target.ExitCode) << result.Err;
  // An empty message needs its own branch: find("") succeeds at position 0 of every text and would
  // let any error output pass.
  if (target.Message.empty()) {
    EXPECT_EQ(result.Err, "");
  } else {
    EXPECT_NE(result.Err.find(target.Message), std::string::npos) << result.Err;
  }
  // The usage is for bad arguments only; a file that cannot be written takes one line.
  if (target.ExitCode == 1) {
    // The message ends in the one newline counted here. A raw newline from a file name would make
    // it two, so this also guards the case with control characters.
    EXPECT_EQ(std::ranges::count(result.Err, '\n'), 1) << result.Err;
    EXPECT_EQ(result.Err.find("usage:"), std::string::npos);
  }
  // The table handed over is that of ShortRun, whatever target.Run was; a case with a longer run
  // cannot compare its file with it.
  target.Check(directory, result, CsvOf(ShortRun));
}

// Compares the whole listing in order, so the names are given sorted, and a temporary file left
// behind fails the check as surely as a missing output.
void OnlyEntries(const TScratchDirectory& directory, const std::vector<std::string>& names) {
  EXPECT_EQ(directory.Entries(), names);
}

const std::string LongName = std::string(251, 'n') + ".csv"; // 255 bytes, the most a name may have

// The function at the end turns Name into part of the test's name, so each must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputTarget,
    testing::Values(
        TTargetCase{"NewFile",
                    {"--csv", "DIR/run.csv"},
                    nullptr,
                    0,
                    "",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string& csv) {
                      EXPECT_EQ(ReadFile(dir.File("run.csv")), csv);
                      OnlyEntries(dir, {"run.csv"});
                    }},
        TTargetCase{"ExistingFileKeepsMode600",
                    {"--csv", "DIR/run.csv"},
                    [](const TScratchDirectory& dir) {
                      std::ofstream(dir.File("run.csv")) << "old\n";
                      chmod(dir.File("run.csv").c_str(), 0600);
                    },
                    0,
                    "",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string& csv) {
                      EXPECT_EQ(ReadFile(dir.File("run.csv")), csv);
                      // The mask drops the file type bits and keeps permissions with set-id and
                      // sticky bits, so the mode must be exactly 0600.
                      EXPECT_EQ(ModeOf(dir.File("run.csv")) & 07777, 0600u);
                      OnlyEntries(dir, {"run.csv"});
                    }},
        TTargetCase{"SymbolicLinkKeptAndItsTargetReplaced",
                    {"--csv", "DIR/link.csv"},
                    [](const TScratchDirectory& dir) {
                      std::ofstream(dir.File("real.csv")) << "old\n";
                      // The link's target is relative and is resolved from the link's own
                      // directory, not from where the program runs.
                      fs::create_symlink("real.csv", dir.File("link.csv"));
                    },
                    0,
                    "",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string& csv) {
                      EXPECT_TRUE(fs::is_symlink(dir.File("link.csv")));
                      // Read by its real name: the new table must have gone through the link, not
                      // into a file put in its place.
                      EXPECT_EQ(ReadFile(dir.File("real.csv")), csv);
                      OnlyEntries(dir, {"link.csv", "real.csv"});
                    }},
        TTargetCase{"DeviceNodeWrittenNotReplaced",
                    {"--csv", "DIR/null", "--plot", "DIR/chart.png"},
                    [](const TScratchDirectory& dir) {
                      // On Linux, major 1 and minor 3 are the null device. It discards what it
                      // gets, so the check looks at the node's type and not at a table.
                      ASSERT_EQ(mknod(dir.File("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
                    },
                    0,
                    "",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string&) {
                      EXPECT_TRUE(S_ISCHR(ModeOf(dir.File("null"))));
                      OnlyEntries(dir, {"chart.png", "null"});
                    }},
        TTargetCase{
            "StandardOutputForADash",
            {"--csv", "-"},
            nullptr,
            0,
            "",
            [](const TScratchDirectory& dir, const TBatchResult& run, const std::string& csv) {
              EXPECT_EQ(run.Out, csv);
              OnlyEntries(dir, {});
            }},
        TTargetCase{"LongestLegalName",
                    {"--csv", "DIR/" + LongName},
                    nullptr,
                    0,
                    "",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string& csv) {
                      // A temporary name made by lengthening this one would pass the 255 bytes and
                      // could not be created.
                      EXPECT_EQ(ReadFile(dir.File(LongName)), csv);
                      OnlyEntries(dir, {LongName});
                    }},
        TTargetCase{"Directory",
                    {"--csv", "DIR/sub"},
                    [](const TScratchDirectory& dir) { fs::create_directory(dir.File("sub")); },
                    1,
                    "/sub: Is a directory",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string&) {
                      EXPECT_TRUE(fs::is_empty(dir.File("sub")));
                      OnlyEntries(dir, {"sub"});
                    }},
        TTargetCase{"MissingDirectory",
                    {"--csv", "DIR/missing/run.csv"},
                    nullptr,
                    1,
                    "/missing: No such file or directory",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string&) {
                      OnlyEntries(dir, {});
                    }},
        TTargetCase{"ReadOnlyDirectory",
                    {"--csv", "DIR/small/run.csv"},
                    nullptr,
                    1,
                    "no new file can be made in " /* the directory, not the file */,
                    [](const TScratchDirectory& dir, const TBatchResult& run, const std::string&) {
                      // The row's message stops before the path, which varies with the scratch
                      // directory; here the end of that path and the reason are checked.
                      EXPECT_NE(run.Err.find("/small: Read-only file system"), std::string::npos);
                      EXPECT_TRUE(fs::is_empty(dir.File("small")));
                    },
                    TMount::ReadOnly},
        TTargetCase{"FullFileSystemKeepsTheOldFile",
                    {"--csv", "DIR/small/run.csv"},
                    [](const TScratchDirectory& dir) {
                      std::ofstream(dir.File("small/run.csv")) << "old\n";
                    },
                    1,
                    "/small/run.csv: No space left on device",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string&) {
                      // The old text survives only if the target is not truncated before the new
                      // table is complete.
                      EXPECT_EQ(ReadFile(dir.File("small/run.csv")), "old\n");
                      EXPECT_EQ(fs::directory_iterator(dir.File("small"))->path().filename(),
                                "run.csv");
                      // The first entry is run.csv and the count is 1, so no partly written file
                      // takes up the little space.
                      EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("small")),
                                              fs::directory_iterator()),
                                1);
                    },
                    TMount::Full,
                    LongerRun},
        TTargetCase{"FullDeviceFailsThePlotButKeepsTheFinishedCsv",
                    {"--csv", "DIR/run.csv", "--plot", "/dev/full"},
                    nullptr,
                    1,
                    "cannot write /dev/full: No space left on device",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string& csv) {
                      // The plot's failure must not take back a table already finished, though the
                      // exit code is 1.
                      EXPECT_EQ(ReadFile(dir.File("run.csv")), csv);
                      OnlyEntries(dir, {"run.csv"});
                    }},
        TTargetCase{"ControlCharactersInTheNameAreEscaped",
                    {"--csv", "DIR/a\nb\x1b[31m/run.csv"},
                    nullptr,
                    1,
                    "/a\\nb\\x1b[31m/run.csv: no new file can be made in ",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string&) {
                      OnlyEntries(dir, {});
                    }},
        TTargetCase{"SamePathTwice",
                    {"--csv", "DIR/run.out", "--plot", "DIR/./run.out"},
                    nullptr,
                    2,
                    "nerim-batch: --plot: names the same file as --csv",
                    [](const TScratchDirectory& dir, const TBatchResult&, const std::string&) {
                      // Neither file exists beforehand, so the clash has to be found from the
                      // paths alone, before anything is created.
                      OnlyEntries(dir, {});
                    }},
        TTargetCase{"StandardOutputTwice",
                    {"--plot", "-"},
                    nullptr,
                    2,
                    "nerim-batch: --plot: names the same file as --csv",
                    [](const TScratchDirectory& dir, const TBatchResult& run, const std::string&) {
                      // The table goes to standard output by default, so "-" for the plot clashes
                      // with it though no --csv is given; the refusal comes before the first byte.
                      EXPECT_EQ(run.Out, "");
                      OnlyEntries(dir, {});
                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A FIFO needs a reader while the program writes, so it stands outside the table.
TEST(OutputTargetFifo, IsWrittenDirectlyAndStaysAFifo) {
  const TScratchDirectory directory;
  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO blocks until the other end is opened too, so the reader has to be started
  // before the program runs.
  std::thread reader([&] { received = ReadFile(fifo); });
  std::vector<std::string> arguments = ShortRun;
  arguments.insert(arguments.end(), {"--csv", fifo});
  const TBatchResult result = RunBatch(arguments);
  // The text is complete, and may be read from this thread, only after the join.
  reader.join();
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(received, CsvOf(ShortRun));
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"fifo"});
}

} // namespace
