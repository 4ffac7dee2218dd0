// The built nerim-batch program run as a child process, and a scratch directory for its files.
#pragma once

#include "FileText.h"

#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

struct TBatchResult {
  int ExitCode; // -1 when a signal ended the program
  std::string Out;
  std::string Err;
  int Signal = 0;         // the signal that ended it, if any
  long PeakKilobytes = 0; // its peak resident memory
};

// How the program is started: its arguments, and what differs from this process's surroundings.
struct TLaunch {
  std::vector<std::string> Arguments{};
  int StandardOutput = -1;                   // a descriptor for it; -1: captured
  int StandardError = -1;                    // the same
  std::vector<std::string> UnsetVariables{}; // removed from the environment
  std::vector<std::string> SetVariables{};   // NAME=VALUE
  rlim_t AddressSpace = RLIM_INFINITY;
  std::vector<int> ClosedDescriptors{}; // of 0 to 2, closed before the program starts
  std::string WorkingDirectory{};       // empty: this process's
  uid_t User = 0;                       // 0: this process's user; else that user and group
};

// Started at construction; Wait collects standard output (when captured) and standard error whole.
class TBatchProcess {
public:
  explicit TBatchProcess(const TLaunch& launch);
  ~TBatchProcess();
  TBatchProcess(const TBatchProcess&) = delete; // one owner waits for the child
  TBatchProcess& operator=(const TBatchProcess&) = delete;

  pid_t Pid() const { return FPid; }
  TBatchResult Wait();

private:
  std::filesystem::path FCapture;
  pid_t FPid = -1;
};

// Waits for the program to end; its standard output and error are captured whole.
TBatchResult RunBatch(const std::vector<std::string>& arguments);
TBatchResult RunBatch(const TLaunch& launch);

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

// The lines of a text without their line ends.
std::vector<std::string> Lines(const std::string& text);

// A run of 60 chronons from seed 4711, writing its CSV to standard output.
inline const std::vector<std::string> ShortRun{"run", "--seed", "4711", "--chronons", "60"};

// The arguments with more appended.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more);

// The arguments with a leading "DIR" in any of them replaced by dir.
std::vector<std::string> InDirectory(std::vector<std::string> arguments, const std::string& dir);
