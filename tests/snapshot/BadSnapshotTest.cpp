// Files that are no snapshot, or a spoilt one: each refused with a message that says what is
// wrong, and nothing of them taken. Sizes a file claims are not believed: an entry that says it
// inflates to more than any snapshot's (the table's bomb) is refused before the memory is taken.
#include "BadSnapshotCases.h"
#include "SnapshotError.h"
#include "SnapshotFile.h"
#include "SnapshotParts.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

const std::string& Valid = ValidSnapshotFile();

class BadSnapshotTest : public testing::TestWithParam<TBadCase> {};

TEST_P(BadSnapshotTest, IsRefusedSayingWhy) {
  try {
    DecodeSnapshot(GetParam().File());
    FAIL() << "taken as a snapshot";
  } catch (const TSnapshotError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().Problem));
    EXPECT_THAT(error.German, HasSubstr(GetParam().German));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSnapshotTest, testing::ValuesIn(BadSnapshotCases()),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           std::erase(name, '\'');
                           return name;
                         });

TEST(BadSnapshotTest, DamagedEntryFailsItsCheckSum) {
  std::string damaged = Valid;
  // The last byte of the first entry's name is followed by its stored data; meta.npy is stored
  // deflated or not, either way a flipped byte in it is caught.
  const std::size_t data = damaged.find("meta.npy") + 8;
  damaged[data + 20] ^= 0x5A;
  EXPECT_THROW(DecodeSnapshot(damaged), TSnapshotError);
}

TEST(BadSnapshotTest, OpenNamesTheFile) {
  const std::string path = testing::TempDir() + "no-snapshot.npz";
  std::ofstream(path) << "not a snapshot";
  try {
    OpenSnapshot(path);
    FAIL() << "taken as a snapshot";
  } catch (const TSnapshotError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path + ": the file is no zip archive"));
  }
  EXPECT_THROW(OpenSnapshot(path + ".missing"), TSnapshotError);
}

} // namespace
