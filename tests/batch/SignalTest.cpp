// A signal that ends a run or a sweep leaves no temporary file and no worker behind, and the
// program ends by that signal; workers whose parent is killed outright stop by themselves.
#include "BatchProcess.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A run far longer than any test waits for.
const std::string Endless = "100000000";

bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The state letter and parent of a process from /proc; none once it is gone.
struct TProcessState {
  char State;
  pid_t Parent;
};

std::optional<TProcessState> StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The name in parentheses may itself hold blanks and parentheses.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  TProcessState state{};
  rest >> state.State >> state.Parent;
  return state;
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    const std::optional<TProcessState> state = StateOf(pid);
    if (state && state->Parent == parent) children.push_back(pid);
  }
  return children;
}

// Gone, or a zombie that nobody has reaped yet: either way it computes nothing.
bool Stopped(pid_t pid) {
  const std::optional<TProcessState> state = StateOf(pid);
  return !state || state->State == 'Z';
}

bool HasTemporaryFiles(const TScratchDirectory& directory, std::size_t count) {
  return directory.Entries().size() == count;
}

class SignalDuringARun : public testing::TestWithParam<int> {};

TEST_P(SignalDuringARun, RemovesTheTemporaryFilesAndEndsByTheSignal) {
  const TScratchDirectory directory;
  TBatchProcess batch(
      {.Arguments = {"run", "--seed", "1", "--chronons", Endless, "--csv",
                     directory.File("run.csv"), "--plot", directory.File("run.png")}});
  ASSERT_TRUE(Eventually([&] { return HasTemporaryFiles(directory, 2); }));
  kill(batch.Pid(), GetParam());
  const TBatchResult result = batch.Wait();
  EXPECT_EQ(result.Signal, GetParam());
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(directory.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringARun, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Two workers with two runs each, none of which ends while a test waits.
TLaunch EndlessSweep(const TScratchDirectory& directory) {
  return {.Arguments = {"sweep", "--seed", "1", "--chronons", Endless, "--runs", "4", "--jobs", "2",
                        "--progress", "--csv", directory.File("sweep.csv")}};
}

class SignalDuringASweep : public testing::TestWithParam<int> {};

// SIGKILL cannot be caught: the temporary file stays, but the workers still stop. The journal of
// the finished runs stays whatever the signal, for the sweep to go on from.
TEST_P(SignalDuringASweep, StopsEveryWorker) {
  const TScratchDirectory directory;
  TBatchProcess batch(EndlessSweep(directory));
  std::vector<pid_t> workers;
  ASSERT_TRUE(Eventually([&] {
    workers = ChildrenOf(batch.Pid());
    return workers.size() == 2 && HasTemporaryFiles(directory, 2);
  }));
  kill(batch.Pid(), GetParam());
  const TBatchResult result = batch.Wait();
  EXPECT_EQ(result.Signal, GetParam());
  for (const pid_t worker : workers)
    EXPECT_TRUE(Eventually([worker] { return Stopped(worker); })) << "worker " << worker;
  if (GetParam() != SIGKILL) {
    EXPECT_EQ(directory.Entries(), std::vector<std::string>{"sweep.csv.journal"});
  }
}

// A worker killed from outside fails the sweep with exit code 1, the other worker stops too, and
// the message stands on a line of its own below the progress line; the journal stays.
TEST(WorkerKilled, FailsTheSweepOnALineOfItsOwn) {
  const TScratchDirectory directory;
  TBatchProcess batch(EndlessSweep(directory));
  std::vector<pid_t> workers;
  ASSERT_TRUE(Eventually([&] {
    workers = ChildrenOf(batch.Pid());
    return workers.size() == 2;
  }));
  kill(workers.front(), SIGKILL);
  const TBatchResult result = batch.Wait();
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err, "\rsweep: 0 of 4 runs done\nnerim-batch: a worker process ended before it "
                        "had finished its runs (killed, or out of memory?)\n");
  EXPECT_TRUE(Eventually([&] { return Stopped(workers.back()); }));
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"sweep.csv.journal"});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringASweep,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
