// A user who may change a folder may rename over any file in it; an output still replaces only a
// file that this user could have written in place. Run as an unprivileged user, since root may
// write every file.
#include "BatchProcess.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

struct TProtectionCase {
  const char* Name;
  uid_t Owner;
  mode_t Mode;
  bool Replaced;
};

void PrintTo(const TProtectionCase& protection, std::ostream* out) { *out << protection.Name; }

class WriteProtection : public testing::TestWithParam<TProtectionCase> {};

TEST_P(WriteProtection, DecidesWhetherAnUnprivilegedUserReplacesTheFile) {
  const TProtectionCase& protection = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the program as another user";
  const TScratchDirectory directory;
  // Writable by all and without the sticky bit: the folder itself protects nothing.
  ASSERT_EQ(chmod(directory.File("").c_str(), 0777), 0);
  const std::string target = directory.File("run.csv");
  std::ofstream(target) << "old\n";
  ASSERT_EQ(chown(target.c_str(), protection.Owner, protection.Owner), 0);
  ASSERT_EQ(chmod(target.c_str(), protection.Mode), 0);
  const TBatchResult result =
      RunBatch({.Arguments = With(ShortRun, {"--csv", target}), .User = Nobody});
  ASSERT_NE(result.ExitCode, 126) << "cannot run the program as user " << Nobody;
  struct stat after {};
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, protection.Mode);
  if (protection.Replaced) {
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadFile(target), RunBatch(ShortRun).Out);
  } else {
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "nerim-batch: cannot write " + target +
                              ": the file is write-protected against this user, so it is not "
                              "replaced: Permission denied\n");
    EXPECT_EQ(ReadFile(target), "old\n");
    EXPECT_EQ(after.st_uid, protection.Owner);
  }
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"run.csv"});
}

INSTANTIATE_TEST_SUITE_P(Table, WriteProtection,
                         testing::Values(TProtectionCase{"AnotherUsersFile", 0, 0644, false},
                                         TProtectionCase{"OwnReadOnlyFile", Nobody, 0444, false},
                                         TProtectionCase{"OwnWritableFile", Nobody, 0644, true},
                                         TProtectionCase{"FileWritableByAll", 0, 0666, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
