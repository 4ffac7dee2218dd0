#include "SweepWorkers.h"

#include "OutOfMemory.h"
#include "SignalCleanup.h"
#include "WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How often, in milliseconds, a sweep that waits for its workers calls its waiting hook.
constexpr int WaitingInterval = 50;

struct TMessage {
  std::size_t Job;
  TRunSummary Summary;
};

struct TWorker {
  pid_t Pid;
  int Pipe; // read end; -1 once the worker has closed its end
  std::vector<char> Pending;
  bool Reaped = false;
};

// The exit code of a worker that could not allocate what its run needs.
constexpr int WorkerOutOfMemory = 3;

constexpr std::string_view WorkerFailed =
    "a worker process ended before it had finished its runs (killed, or out of memory?)";

[[noreturn]] void FailWith(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Never returns: a worker must not run the parent's exit handlers or flush its stdio buffers.
[[noreturn]] void WorkerMain(std::span<const TSweepJob> jobs, std::size_t first, std::size_t stride,
                             const TSweepWork& work, int pipe) {
  try {
    for (std::size_t job = first; job < jobs.size(); job += stride) {
      const TMessage message{job, work(jobs[job])};
      if (!WriteAll(pipe, {reinterpret_cast<const char*>(&message), sizeof message})) _exit(1);
    }
  } catch (const std::bad_alloc&) {
    _exit(WorkerOutOfMemory);
  } catch (...) {
    _exit(1);
  }
  _exit(0);
}

TWorker StartWorker(std::span<const TSweepJob> jobs, std::size_t first, std::size_t stride,
                    const TSweepWork& work) {
  int ends[2];
  if (pipe(ends) != 0) FailWith("cannot open a pipe to a worker");
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) FailWith("cannot start a worker process");
  if (pid == 0) {
    DetachWorkerFromCleanup(parent);
    close(ends[0]);
    WorkerMain(jobs, first, stride, work, ends[1]);
  }
  close(ends[1]);
  return {pid, ends[0], {}};
}

// Reads what a worker has sent and hands over every complete message.
template <class THandle> void Drain(TWorker& worker, THandle handle) {
  char buffer[sizeof(TMessage) * 16];
  const ssize_t got = read(worker.Pipe, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return;
  if (got <= 0) {
    close(worker.Pipe);
    worker.Pipe = -1;
    return;
  }
  worker.Pending.insert(worker.Pending.end(), buffer, buffer + got);
  std::size_t used = 0;
  for (; worker.Pending.size() - used >= sizeof(TMessage); used += sizeof(TMessage)) {
    TMessage message;
    std::memcpy(&message, worker.Pending.data() + used, sizeof message);
    handle(message);
  }
  worker.Pending.erase(worker.Pending.begin(), worker.Pending.begin() + used);
}

// Waits until some workers have sent something or closed their pipes, or until timeout
// milliseconds have passed (-1: no limit), then drains those.
template <class THandle>
void DrainReady(std::vector<TWorker>& workers, int timeout, THandle handle) {
  std::vector<pollfd> polled;
  std::vector<TWorker*> owners;
  for (TWorker& worker : workers)
    if (worker.Pipe >= 0) {
      polled.push_back({worker.Pipe, POLLIN, 0});
      owners.push_back(&worker);
    }
  if (poll(polled.data(), polled.size(), timeout) < 0) {
    if (errno == EINTR) return;
    FailWith("cannot wait for the workers");
  }
  for (std::size_t k = 0; k < polled.size(); ++k)
    if (polled[k].revents != 0) Drain(*owners[k], handle);
}

bool AnyOpen(const std::vector<TWorker>& workers) {
  return std::ranges::any_of(workers, [](const TWorker& worker) { return worker.Pipe >= 0; });
}

// For a sweep that ends early: no worker computes on for nothing.
void StopWorkers(const std::vector<TWorker>& workers) {
  for (const TWorker& worker : workers) {
    if (worker.Reaped) continue;
    kill(worker.Pid, SIGKILL);
    while (waitpid(worker.Pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (worker.Pipe >= 0) close(worker.Pipe);
  }
}

// A worker that has closed its pipe is ending; one that did not end cleanly fails the sweep at
// once, rather than after the others have finished.
void ReapClosed(std::vector<TWorker>& workers) {
  for (TWorker& worker : workers) {
    if (worker.Pipe >= 0 || worker.Reaped) continue;
    int status = 0;
    while (waitpid(worker.Pid, &status, 0) < 0 && errno == EINTR) {
    }
    worker.Reaped = true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == WorkerOutOfMemory)
      throw TOutOfMemory("a worker process ran out of memory");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw std::runtime_error(std::string(WorkerFailed));
  }
}

} // namespace

std::vector<TRunSummary> RunInWorkers(std::span<const TSweepJob> jobs, int workers,
                                      const TSweepWork& work, const TSweepProgress& progress,
                                      const TSweepWait& waiting) {
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(workers), jobs.size());
  // Anything still buffered would be written once more by every worker that flushes it.
  std::fflush(nullptr);
  std::vector<TWorker> started;
  std::vector<TRunSummary> summaries(jobs.size());
  std::size_t finished = 0;
  const auto receive = [&](const TMessage& message) {
    summaries[message.Job] = message.Summary;
    progress(++finished);
  };
  try {
    for (std::size_t w = 0; w < count; ++w) started.push_back(StartWorker(jobs, w, count, work));
    while (AnyOpen(started)) {
      DrainReady(started, waiting ? WaitingInterval : -1, receive);
      ReapClosed(started);
      if (waiting) waiting();
    }
    ReapClosed(started);
  } catch (...) {
    StopWorkers(started);
    throw;
  }
  if (finished != jobs.size()) throw std::runtime_error(std::string(WorkerFailed));
  return summaries;
}
