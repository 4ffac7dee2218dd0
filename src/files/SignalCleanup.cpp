#include "SignalCleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A signal handler may not allocate, so the paths live in fixed buffers: two outputs and the
// chart's runtime directory are the most a run has at a time.
constexpr int Slots = 4;
char Paths[Slots][PATH_MAX];
volatile std::sig_atomic_t Used[Slots];

constexpr int CleanedUpSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void RemoveAndEnd(int signal) {
  const int savedErrno = errno;
  for (int slot = 0; slot < Slots; ++slot)
    if (Used[slot] && unlink(Paths[slot]) != 0) rmdir(Paths[slot]);
  // Blocked while this handler runs, the signal ends the program as soon as it returns.
  std::signal(signal, SIG_DFL);
  raise(signal);
  errno = savedErrno;
}

bool Ignored(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

} // namespace

void InstallSignalCleanup() {
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : CleanedUpSignals) sigaddset(&action.sa_mask, signal);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  for (const int signal : CleanedUpSignals) {
    if (signal != SIGPIPE && Ignored(signal)) continue;
    sigaction(signal, &action, nullptr);
    sigaddset(&unblocked, signal);
  }
  // A blocked signal inherited from the parent would never reach the handler.
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
}

TSignalCleanup::TSignalCleanup(const std::string& path) : FSlot(-1) {
  if (path.size() >= PATH_MAX) throw std::length_error("path too long to clean up: " + path);
  for (int slot = 0; slot < Slots && FSlot < 0; ++slot)
    if (!Used[slot]) FSlot = slot;
  if (FSlot < 0) throw std::length_error("too many temporary files at a time");
  std::memcpy(Paths[FSlot], path.c_str(), path.size() + 1);
  // The path must be complete before a handler can see the slot in use.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Used[FSlot] = 1;
}

void TSignalCleanup::Forget() {
  if (FSlot < 0) return;
  Used[FSlot] = 0;
  FSlot = -1;
}

TCleanupSignalsHeld::TCleanupSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : CleanedUpSignals) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &FPrevious);
}

TCleanupSignalsHeld::~TCleanupSignalsHeld() { pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr); }

void DetachWorkerFromCleanup(pid_t parent) {
  for (const int signal : CleanedUpSignals)
    if (!Ignored(signal)) std::signal(signal, SIG_DFL);
  for (int slot = 0; slot < Slots; ++slot) Used[slot] = 0;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died before the request was made; then nobody would send the signal.
  if (getppid() != parent) _exit(1);
}
