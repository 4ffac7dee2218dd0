// nerim-batch's sweeps on a real Slurm cluster, one node on this machine: the example job script
// run as an array of 4 tasks and merged gives, byte for byte, the CSV of the same sweep run here
// with --jobs 2; a task killed while it runs leaves no shard, the merge names its runs, and once
// that task has run again the merge succeeds; a task preempted and requeued goes on from its
// journal; and the README's example runs as written.
#include "SlurmCluster.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string Script = NERIM_SOURCE_DIR "/examples/slurm/sweep.sbatch";
const std::string Readme = NERIM_SOURCE_DIR "/README.md";
constexpr auto JobLimit = 180s;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The job id that sbatch --parsable printed: its first line, up to a cluster's name.
std::string JobId(const std::string& printed) {
  const std::string line = printed.substr(0, printed.find('\n'));
  return line.substr(0, line.find(';'));
}

class SlurmSweep : public testing::Test {
protected:
  static void SetUpTestSuite() {
    WhyNot = TSlurmCluster::WhyNotHere();
    if (!WhyNot.empty()) return;
    try {
      Cluster = std::make_unique<TSlurmCluster>();
    } catch (const std::exception& error) {
      StartError = error.what();
    }
  }
  static void TearDownTestSuite() { Cluster.reset(); }

  void SetUp() override {
    if (!WhyNot.empty())
      GTEST_SKIP() << "Slurm cannot run on this machine, so not tested: " << WhyNot;
    ASSERT_TRUE(Cluster) << "the Slurm cluster did not come up: " << StartError;
    std::string pattern = (fs::temp_directory_path() / "nerim-slurm-work.XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    Work = pattern;
  }
  void TearDown() override {
    std::error_code error;
    if (!Work.empty()) fs::remove_all(Work, error);
  }

  // The client commands' and the jobs' environment: the cluster, the program, the sweep.
  std::vector<std::string> Environment() const {
    std::vector<std::string> environment{Cluster->ConfigurationVariable(),
                                         "NERIM_BATCH=" NERIM_BATCH};
    if (!Sweep.empty()) environment.push_back("NERIM_SWEEP=" + Sweep);
    return environment;
  }
  TCommandResult Run(std::vector<std::string> arguments,
                     std::chrono::milliseconds limit = JobLimit) const {
    return RunCommand({std::move(arguments), Work, Environment()}, limit);
  }
  std::string File(const std::string& name) const { return (fs::path(Work) / name).string(); }

  // The sweep run here, on two workers: the CSV that the cluster's must equal.
  std::string LocalSweep() const {
    std::vector<std::string> arguments{NERIM_BATCH, "sweep"};
    for (std::size_t start = 0, space = 0; space != std::string::npos; start = space + 1) {
      space = Sweep.find(' ', start);
      arguments.push_back(Sweep.substr(start, space - start));
    }
    arguments.insert(arguments.end(), {"--jobs", "2", "--csv", File("local.csv")});
    const TCommandResult local = Run(arguments);
    EXPECT_EQ(local.ExitCode, 0) << local.Out;
    return ReadFile(File("local.csv"));
  }

  // The shards' CSV files, without the journals of shards that are not finished.
  std::vector<std::string> Shards() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(File("shards"), error))
      if (!entry.path().filename().string().ends_with(".journal"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The jobs' logs and the daemons', for a failure message.
  std::string Logs() const {
    std::string logs;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Work, error))
      if (entry.path().filename().string().starts_with("slurm-"))
        logs += "--- " + entry.path().filename().string() + ":\n" + ReadFile(entry.path());
    return logs + Cluster->Logs();
  }

  // What the controller knows of each task of an array, by task id (a pending remainder of the
  // array is one record, "2-3"); a task that ended a few seconds ago is forgotten.
  struct TTask {
    std::string State;
    std::string ExitCode; // code:signal
    int Restarts = 0;
  };
  std::map<std::string, TTask> Tasks(const std::string& job) const {
    std::map<std::string, TTask> tasks;
    const TCommandResult shown = Run({"scontrol", "--oneliner", "show", "job", job}, 10s);
    if (shown.ExitCode != 0) return tasks;
    const auto field = [](const std::string& line, const std::string& name) {
      const std::size_t at = line.find(" " + name + "=");
      if (at == std::string::npos) return std::string();
      const std::size_t start = at + name.size() + 2;
      return line.substr(start, line.find(' ', start) - start);
    };
    std::istringstream lines(shown.Out);
    for (std::string line; std::getline(lines, line);)
      if (const std::string id = field(line, "ArrayTaskId"); !id.empty())
        tasks[id] = {field(line, "JobState"), field(line, "ExitCode"),
                     std::atoi(field(line, "Restarts").c_str())};
    return tasks;
  }
  static bool Ended(const TTask& task) {
    for (const char* state : {"COMPLETED", "FAILED", "CANCELLED", "TIMEOUT", "NODE_FAIL",
                              "PREEMPTED", "BOOT_FAIL", "DEADLINE", "OUT_OF_MEMORY"})
      if (task.State == state) return true;
    return false;
  }

  // Until no job is left in the queue.
  bool WaitForEmptyQueue() const {
    const auto deadline = std::chrono::steady_clock::now() + JobLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      const TCommandResult queue = Run({"squeue", "--noheader"}, 10s);
      if (queue.ExitCode == 0 && queue.Out.empty()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  static inline std::string WhyNot;
  static inline std::string StartError;
  static inline std::unique_ptr<TSlurmCluster> Cluster;
  std::string Work;
  std::string Sweep;
};

TEST_F(SlurmSweep, AnArrayOfFourTasksMergesToTheSweepRunOnOneMachine) {
  Sweep = "--seed 5 --chronons 300 --runs 2 fish-breed=3..5 starve=2..3";
  const TCommandResult shards = Run({"sbatch", "--parsable", "--wait", "--array=0-3", Script});
  ASSERT_EQ(shards.ExitCode, 0) << shards.Out << Logs();
  EXPECT_EQ(Shards(), (std::vector<std::string>{"shard-0-of-4.csv", "shard-1-of-4.csv",
                                                "shard-2-of-4.csv", "shard-3-of-4.csv"}));
  const TCommandResult merge = Run({"sbatch", "--parsable", "--wait",
                                    "--dependency=afterany:" + JobId(shards.Out), Script, "merge"});
  ASSERT_EQ(merge.ExitCode, 0) << merge.Out << Logs();
  const std::string merged = ReadFile(File("sweep.csv"));
  EXPECT_EQ(std::count(merged.begin(), merged.end(), '\n'), 13);
  EXPECT_EQ(merged, LocalSweep());
}

TEST_F(SlurmSweep, AKilledTaskIsNamedByTheMergeAndItsShardRunAgainCompletesTheSweep) {
  // Two runs a shard, each of half a second or more (the busier the machine, the longer): task 2
  // is still running when the test, asking every 50 ms, sees it running and kills it.
  Sweep = "--seed 7 --chronons 18000 --runs 2 fish-breed=3..6";
  TChild submit({{"sbatch", "--parsable", "--wait", "--array=0-3", Script}, Work, Environment()},
                File("submit.out"));
  std::string job;
  for (auto deadline = std::chrono::steady_clock::now() + 30s;
       job.empty() && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(50ms))
    if (const std::string printed = ReadFile(submit.Log()); printed.ends_with('\n'))
      job = JobId(printed);
  ASSERT_FALSE(job.empty()) << ReadFile(submit.Log()) << Logs();

  std::string state;
  for (auto deadline = std::chrono::steady_clock::now() + JobLimit;
       state != "RUNNING" && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(50ms))
    state = Trimmed(Run({"squeue", "--noheader", "--jobs=" + job + "_2", "--format=%T"}, 10s).Out);
  ASSERT_EQ(state, "RUNNING") << Logs();
  const TCommandResult cancel = Run({"scancel", job + "_2"}, 30s);
  ASSERT_EQ(cancel.ExitCode, 0) << cancel.Out;
  const TCommandResult shards = submit.Wait(JobLimit);
  EXPECT_NE(shards.ExitCode, 0) << "the array succeeded although a task was killed\n" << Logs();
  // No shard from the killed task, and no temporary file either; its journal is kept.
  EXPECT_EQ(Shards(),
            (std::vector<std::string>{"shard-0-of-4.csv", "shard-1-of-4.csv", "shard-3-of-4.csv"}));
  EXPECT_TRUE(fs::exists(File("shards/shard-2-of-4.csv.journal")));

  const TCommandResult merge =
      Run({"sbatch", "--parsable", "--wait", "--dependency=afterany:" + job, Script, "merge"});
  EXPECT_EQ(merge.ExitCode, 1) << merge.Out << Logs();
  const std::string mergeLog = ReadFile(File("slurm-" + JobId(merge.Out) + ".out"));
  EXPECT_NE(mergeLog.find("2 of 8 runs are missing"), std::string::npos) << mergeLog;
  EXPECT_NE(mergeLog.find("shard 2/4 (no file): all its 2 runs: 2, 6\n"), std::string::npos)
      << mergeLog;
  EXPECT_FALSE(fs::exists(File("sweep.csv")));

  // As the README has it.
  const TCommandResult again = Run({"sbatch", "--wait", "--export=ALL,NERIM_SHARD=2/4", Script});
  ASSERT_EQ(again.ExitCode, 0) << again.Out << Logs();
  const TCommandResult remerge = Run({"sbatch", "--wait", Script, "merge"});
  ASSERT_EQ(remerge.ExitCode, 0) << remerge.Out << Logs();
  EXPECT_EQ(ReadFile(File("sweep.csv")), LocalSweep());
  EXPECT_FALSE(fs::exists(File("shards/shard-2-of-4.csv.journal")));
}

// A cluster that preempts a task puts it back in the queue: run again, it finds the runs its
// journal holds and computes only the rest, and the array merges to the sweep run here.
TEST_F(SlurmSweep, APreemptedTaskRequeuedGoesOnFromItsJournal) {
  Sweep = "--seed 11 --chronons 9000 --runs 3 fish-breed=3..6";
  // Not sbatch --wait: it takes a task for ended, with the signal's exit code, when it happens
  // to ask while the requeued task is being cleaned up, and returns 1 though the array then
  // completes. The test asks the controller itself until the requeued task has ended again.
  const TCommandResult submit =
      Run({"sbatch", "--parsable", "--requeue", "--array=0-3", Script}, 30s);
  ASSERT_EQ(submit.ExitCode, 0) << submit.Out << Logs();
  const std::string job = JobId(submit.Out);
  // Once task 2 has finished a run (its journal holds the shard line and a record of 128 bytes).
  const std::string journal = File("shards/shard-2-of-4.csv.journal");
  const auto started = [&] {
    std::error_code error;
    const auto size = fs::file_size(journal, error);
    return !error && size > 128 && size < 128 * 3;
  };
  for (auto deadline = std::chrono::steady_clock::now() + JobLimit;
       !started() && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(20ms)) {
  }
  ASSERT_TRUE(started()) << Logs();
  const TCommandResult requeue = Run({"scontrol", "requeue", job + "_2"}, 30s);
  ASSERT_EQ(requeue.ExitCode, 0) << requeue.Out << Logs();
  // Slurm holds a requeued job back for a while before it may start again; a cluster that
  // preempts jobs waits that long, the test need not.
  for (auto deadline = std::chrono::steady_clock::now() + 30s;
       Trimmed(Run({"squeue", "--noheader", "--jobs=" + job + "_2", "--format=%T"}, 10s).Out) !=
           "PENDING" &&
       std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(50ms)) {
  }
  const TCommandResult release =
      Run({"scontrol", "update", "JobId=" + job + "_2", "StartTime=now"}, 30s);
  ASSERT_EQ(release.ExitCode, 0) << release.Out << Logs();

  // Until task 2 has run again and ended, and every task still known has ended.
  std::map<std::string, TTask> tasks;
  const auto done = [&] {
    const auto requeued = tasks.find("2");
    return requeued != tasks.end() && requeued->second.Restarts > 0 &&
           std::all_of(tasks.begin(), tasks.end(),
                       [](const auto& task) { return Ended(task.second); });
  };
  for (auto deadline = std::chrono::steady_clock::now() + JobLimit;
       !done() && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(100ms))
    tasks = Tasks(job);
  ASSERT_TRUE(done()) << "the requeued task did not end again\n" << Logs();
  for (const auto& [id, task] : tasks) {
    EXPECT_EQ(task.State, "COMPLETED") << "task " << id << "\n" << Logs();
    EXPECT_EQ(task.ExitCode, "0:0") << "task " << id << "\n" << Logs();
  }
  EXPECT_EQ(Shards(), (std::vector<std::string>{"shard-0-of-4.csv", "shard-1-of-4.csv",
                                                "shard-2-of-4.csv", "shard-3-of-4.csv"}));
  const TCommandResult merge = Run({"sbatch", "--wait", Script, "merge"});
  ASSERT_EQ(merge.ExitCode, 0) << merge.Out << Logs();
  EXPECT_EQ(ReadFile(File("sweep.csv")), LocalSweep());
  EXPECT_FALSE(fs::exists(journal));
}

// Arrays with gaps take their shards from auto/N, each task the shard of its own id: every task
// writes a file of its own, and the merge finds the sweep whole.
TEST_F(SlurmSweep, ArraysWithGapsAndAutoOfNWriteAShardEach) {
  Sweep = "--seed 9 --chronons 200 --runs 2 starve=2..3";
  for (const char* tasks : {"--array=0,2", "--array=1,3"}) {
    const TCommandResult shards =
        Run({"sbatch", "--wait", tasks, "--export=ALL,NERIM_SHARD=auto/4", Script});
    ASSERT_EQ(shards.ExitCode, 0) << shards.Out << Logs();
  }
  EXPECT_EQ(Shards(), (std::vector<std::string>{"shard-0-of-4.csv", "shard-1-of-4.csv",
                                                "shard-2-of-4.csv", "shard-3-of-4.csv"}));
  const TCommandResult merge = Run({"sbatch", "--wait", Script, "merge"});
  ASSERT_EQ(merge.ExitCode, 0) << merge.Out << Logs();
  EXPECT_EQ(ReadFile(File("sweep.csv")), LocalSweep());
}

// The README's block after the marker, word for word, in a folder where examples/ is the
// project's; its NERIM_SWEEP is the sweep run here for comparison.
TEST_F(SlurmSweep, TheReadmesExampleRunsAsWritten) {
  const std::string readme = ReadFile(Readme);
  const std::size_t marker = readme.find("<!-- slurm-example");
  ASSERT_NE(marker, std::string::npos) << "the README has no marked Slurm example";
  const std::size_t start = readme.find("```sh\n", marker) + 6;
  const std::string block = readme.substr(start, readme.find("```", start) - start);
  const std::string exported = "export NERIM_SWEEP=\"";
  const std::size_t sweep = block.find(exported);
  ASSERT_NE(sweep, std::string::npos) << block;
  fs::create_directory_symlink(NERIM_SOURCE_DIR "/examples", File("examples"));

  const TCommandResult example = Run({"bash", "-euo", "pipefail", "-c", block});
  ASSERT_EQ(example.ExitCode, 0) << block << example.Out << Logs();
  ASSERT_TRUE(WaitForEmptyQueue()) << Logs();
  Sweep = block.substr(sweep + exported.size(),
                       block.find('"', sweep + exported.size()) - sweep - exported.size());
  EXPECT_EQ(ReadFile(File("sweep.csv")), LocalSweep()) << Logs();
}

} // namespace
