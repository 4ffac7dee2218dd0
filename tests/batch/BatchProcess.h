// The built nerim-batch program run as a child process, and a scratch directory for its files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TBatchResult {
  int ExitCode;
  std::string Out;
  std::string Err;
};

// Waits for the program to end; its standard output and error are captured whole.
TBatchResult RunBatch(const std::vector<std::string>& arguments);

// A fresh directory, removed with everything in it at the end of the test.
class TScratchDirectory {
public:
  TScratchDirectory();
  ~TScratchDirectory();
  TScratchDirectory(const TScratchDirectory&) = delete; // one owner removes it
  TScratchDirectory& operator=(const TScratchDirectory&) = delete;

  std::string File(const std::string& name) const { return (FPath / name).string(); }
  // The names of everything in it, hidden files included, sorted.
  std::vector<std::string> Entries() const;

private:
  std::filesystem::path FPath;
};

std::string ReadFile(const std::string& path);

// The lines of a text without their line ends.
std::vector<std::string> Lines(const std::string& text);
