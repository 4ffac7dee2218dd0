// A file appears complete or not at all.
#include "AtomicFile.h"

#include "BatchProcess.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(AtomicFile, WithoutCommitNothingIsLeft) {
  const TScratchDirectory directory;
  {
    // The block destroys the file object before the directory is listed.
    TAtomicFile file(directory.File("table.csv"));
    file.Write("chronon,fish,sharks\n");
  }
  EXPECT_TRUE(directory.Entries().empty());
}

TEST(AtomicFile, AnExistingFileKeepsItsContentUntilTheCommit) {
  const TScratchDirectory directory;
  const std::string path = directory.File("table.csv");
  std::ofstream(path) << "old\n";
  TAtomicFile file(path);
  file.Write("new, ");
  file.Write("whole\n");
  // Both writes are done, yet readers of the path still see the old text.
  EXPECT_EQ(ReadFile(path), "old\n");
  file.Commit();
  EXPECT_EQ(ReadFile(path), "new, whole\n");
  // No working file may stay beside the finished one.
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"table.csv"});
}

TEST(AtomicFile, AnUnwritablePlaceFailsAtOnceAndLeavesNothing) {
  const TScratchDirectory directory;
  EXPECT_THROW(TAtomicFile(directory.File("missing/table.csv")), TFileError);
  // An empty name yields the path of the directory itself, which cannot be opened as a file.
  EXPECT_THROW(TAtomicFile(directory.File("")), TFileError);
  EXPECT_TRUE(directory.Entries().empty());
}

} // namespace
