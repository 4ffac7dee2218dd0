// What a signal that ends a program with the handlers installed (nerim-batch) leaves behind:
// nothing. SIGINT, SIGTERM, SIGHUP and SIGPIPE remove every temporary file and directory still
// registered, then end the program by the same signal, so that its parent sees the conventional
// status. Worker processes end with their parent. Without the handlers, registering costs nothing.
#pragma once

#include <csignal>
#include <string>
#include <sys/types.h>

// Installs the handlers; a signal that was ignored when the program started stays ignored, except
// SIGPIPE, which ends the program quietly when a reader goes away, as other Unix tools do.
void InstallSignalCleanup();

// A path the handlers remove (a file, or an empty directory) until Forget is called. Register only
// after the path exists and forget only once it is gone or renamed, so that nothing that belongs to
// somebody else is removed. Throws std::length_error when no slot is free.
class TSignalCleanup {
public:
  explicit TSignalCleanup(const std::string& path);
  ~TSignalCleanup() { Forget(); }
  TSignalCleanup(const TSignalCleanup&) = delete; // one slot, one owner
  TSignalCleanup& operator=(const TSignalCleanup&) = delete;

  void Forget();

private:
  int FSlot;
};

// Holds back the signals that clean up while it lives: a path made in its scope and registered
// before it ends is never left behind by a signal that came between the two.
class TCleanupSignalsHeld {
public:
  TCleanupSignalsHeld();
  ~TCleanupSignalsHeld();
  TCleanupSignalsHeld(const TCleanupSignalsHeld&) = delete; // restores the mask once
  TCleanupSignalsHeld& operator=(const TCleanupSignalsHeld&) = delete;

private:
  sigset_t FPrevious;
};

// For a freshly forked worker: the parent's handlers would remove the parent's files, so the
// worker gets the default actions back, and it is killed as soon as its parent is gone. parent is
// the pid the parent had before the fork.
void DetachWorkerFromCleanup(pid_t parent);
