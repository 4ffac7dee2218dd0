// Programs run by the Slurm test: daemons that run until they are stopped, and commands waited
// for with a time limit. Every child is ended by its pid: by its owner's destructor, and by the
// kernel (SIGTERM) should this test program die first.
#pragma once

#include "FileText.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

struct TCommand {
  std::vector<std::string> Arguments;     // the program first, looked up on PATH
  std::string Directory{};                // where it starts; empty: where this program is
  std::vector<std::string> Environment{}; // NAME=VALUE, added to this program's own
};

struct TCommandResult {
  int ExitCode = -1; // -1: ended by a signal, or killed at the time limit
  bool TimedOut = false;
  std::string Out; // standard output and standard error, as written
};

// A started program. Its standard output and standard error go to one file, log.
class TChild {
public:
  TChild(const TCommand& command, std::string log);
  ~TChild();                      // Stop
  TChild(const TChild&) = delete; // one owner ends and reaps it
  TChild& operator=(const TChild&) = delete;

  pid_t Pid() const { return FPid; }
  const std::string& Log() const { return FLog; }
  // Whether it still runs; a child that ended is reaped.
  bool Running();
  // Waits for it to end, killing it at the time limit.
  TCommandResult Wait(std::chrono::milliseconds limit);
  // SIGTERM, then SIGKILL if it has not ended within grace; reaps it. Does nothing once it ended.
  void Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
  std::string FLog;
  pid_t FPid = -1;
  int FStatus = 0;
};

// Runs a command to its end, or kills it at the time limit; its output is captured.
TCommandResult RunCommand(const TCommand& command,
                          std::chrono::milliseconds limit = std::chrono::seconds(60));

// Where a program is: on PATH, or in /usr/sbin or /sbin, which a user's PATH may leave out; empty
// when it is nowhere.
std::string FindProgram(const std::string& program);
