// How many workers a sweep starts, from figures made here: the jobs asked for, lowered to a sane
// number per processor with a warning, and to what the memory holds (silently for the default);
// refused with the figures when the jobs asked for, or a single worker, do not fit.
#include "WorkerPlan.h"

#include "Limits.h"
#include "MemoryBudget.h"
#include "OutOfMemory.h"
#include "SweepWorkers.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs of 3 chronons on oceans of 4096: about 239 MB a worker.
TSweepOptions Sweep4096(std::int32_t jobs) {
  TSweepOptions options;
  options.Chronons = 3;
  options.Runs = 64;
  options.Base.FieldSize = 4096;
  options.Jobs = jobs;
  return options;
}

const std::uint64_t PerWorker = RunPeakBytes(4096, 3);

struct TPlanCase {
  const char* Name;
  std::int32_t Jobs;
  bool JobsGiven;
  std::size_t JobCount;
  TAvailableMemory Available;
  std::int32_t Workers; // when planned
  std::string Warning;  // none: empty
  std::string Refusal;  // the TOutOfMemory's text; none: planned
};

void PrintTo(const TPlanCase& plan, std::ostream* out) { *out << plan.Name; }

class WorkerPlan : public testing::TestWithParam<TPlanCase> {};

TEST_P(WorkerPlan, FitsTheProcessorsAndTheMemory) {
  const TPlanCase& plan = GetParam();
  TSweepOptions options = Sweep4096(plan.Jobs);
  try {
    const TWorkerPlan planned =
        PlanWorkers(options, plan.JobCount, plan.JobsGiven, 2, plan.Available, "--jobs ");
    EXPECT_EQ(plan.Refusal, "");
    EXPECT_EQ(planned.Workers, plan.Workers);
    EXPECT_EQ(planned.Warnings, plan.Warning.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{plan.Warning});
  } catch (const TOutOfMemory& refusal) {
    EXPECT_EQ(refusal.what(), plan.Refusal);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkerPlan,
    testing::Values(
        TPlanCase{"Fits", 2, true, 64, {PerWorker * 2, std::nullopt}, 2, "", ""},
        TPlanCase{"NothingKnown", 5, true, 64, {}, 5, "", ""},
        TPlanCase{"FewerRunsThanJobs", 6, true, 3, {}, 3, "", ""},
        TPlanCase{"TooManyForTheProcessors",
                  64,
                  true,
                  64,
                  {},
                  8,
                  "warning: --jobs 64 is more than 4 workers per processor, of which there are 2; "
                  "using 8",
                  ""},
        TPlanCase{
            "DefaultLoweredToWhatFits", 8, false, 64, {PerWorker * 3, std::nullopt}, 3, "", ""},
        TPlanCase{"GivenButNotFitting",
                  8,
                  true,
                  64,
                  {PerWorker * 3 + 1000, std::nullopt},
                  0,
                  "",
                  "not enough memory for 8 workers: each needs about 239 MB for an ocean of "
                  "4096 × 4096 cells and the census of 3 chronons, 8 need about 1914 MB, and "
                  "718 MB are available; 3 would fit (--jobs 3)"},
        TPlanCase{"NotOneFits",
                  1,
                  false,
                  64,
                  {100'000'000, std::nullopt},
                  0,
                  "",
                  "not enough memory for one worker of the sweep: it needs about 239 MB for an "
                  "ocean of 4096 × 4096 cells and the census of 3 chronons, and only 100 MB are "
                  "available"},
        TPlanCase{"NotOneFitsTheAddressSpace",
                  2,
                  true,
                  64,
                  {PerWorker * 10, 150'000'000},
                  0,
                  "",
                  "not enough memory for one worker of the sweep: it needs about 239 MB for an "
                  "ocean of 4096 × 4096 cells and the census of 3 chronons, and only 150 MB are "
                  "left to a process (ulimit -v)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The figures read from a root laid out as /proc and /sys/fs/cgroup are.
class FakeRoot {
public:
  FakeRoot() : FPath(std::filesystem::temp_directory_path() / "nerim-memory-root") {
    std::filesystem::remove_all(FPath);
  }
  ~FakeRoot() { std::filesystem::remove_all(FPath); }
  FakeRoot(const FakeRoot&) = delete;
  FakeRoot& operator=(const FakeRoot&) = delete;

  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((FPath / name).parent_path());
    std::ofstream(FPath / name) << text;
  }
  const std::filesystem::path& Path() const { return FPath; }

private:
  std::filesystem::path FPath;
};

const std::string MemInfo = "MemTotal:       24000000 kB\nMemFree:         1000000 kB\n"
                            "MemAvailable:   20000000 kB\nBuffers:          100000 kB\n";

TEST(AvailableMemory, IsTheLeastOfMemAvailableAndEachCgroupLevel) {
  const FakeRoot root;
  root.Write("proc/meminfo", MemInfo);
  root.Write("proc/self/cgroup", "0::/job/step\n");
  root.Write("sys/fs/cgroup/job/memory.max", "8000000000\n");
  root.Write("sys/fs/cgroup/job/memory.current", "1000000000\n");
  root.Write("sys/fs/cgroup/job/step/memory.max", "max\n");
  root.Write("sys/fs/cgroup/job/step/memory.current", "500000000\n");
  EXPECT_EQ(AvailableMemory(root.Path()).Shared, 7'000'000'000u);
}

TEST(AvailableMemory, ReadsACgroupOfTheFirstVersion) {
  const FakeRoot root;
  root.Write("proc/meminfo", MemInfo);
  root.Write("proc/self/cgroup", "5:cpu,cpuacct:/slurm\n4:memory:/slurm/uid_0/job_7\n");
  root.Write("sys/fs/cgroup/memory/slurm/uid_0/job_7/memory.limit_in_bytes", "4000000000\n");
  root.Write("sys/fs/cgroup/memory/slurm/uid_0/job_7/memory.usage_in_bytes", "3000000000\n");
  root.Write("sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n");
  root.Write("sys/fs/cgroup/memory/memory.usage_in_bytes", "5000000000\n");
  EXPECT_EQ(AvailableMemory(root.Path()).Shared, 1'000'000'000u);
}

TEST(AvailableMemory, IsMemAvailableWithoutALimitingCgroup) {
  const FakeRoot root;
  root.Write("proc/meminfo", MemInfo);
  EXPECT_EQ(AvailableMemory(root.Path()).Shared, 20'000'000ull * 1024);
}

// A worker that cannot allocate what its run needs says so, rather than that it merely ended.
TEST(SweepWorkers, AWorkerOutOfMemoryIsReportedAsSuch) {
  const std::vector<TSweepJob> jobs(2);
  EXPECT_THROW(RunInWorkers(
                   jobs, 2, [](const TSweepJob&) -> TRunSummary { throw std::bad_alloc(); },
                   [](std::size_t) {}, {}),
               TOutOfMemory);
}

} // namespace
