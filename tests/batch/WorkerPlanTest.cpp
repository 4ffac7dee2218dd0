// How many workers a sweep starts, from figures made here: the jobs asked for, lowered to a sane
// number per processor with a warning, and to what the memory holds (silently for the default);
// refused with the figures when the jobs asked for, or a single worker, do not fit.
#include "WorkerPlan.h"

#include "BatchProcess.h"
#include "Limits.h"
#include "MemoryBudget.h"
#include "OutOfMemory.h"
#include "SweepWorkers.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs of 3 chronons on oceans of 4096: about 239 MB a worker.
TSweepOptions Sweep4096(std::int32_t jobs) {
  // Runs stays at 64 for the whole table. The number of jobs still to do goes to PlanWorkers as an
  // argument of its own, which is why FewerRunsThanJobs can say 3 without changing the options.
  TSweepOptions options;
  options.Chronons = 3;
  options.Runs = 64;
  options.Base.FieldSize = 4096;
  options.Jobs = jobs;
  return options;
}

// Taken from the planner's own estimate, so the memory figures in the table move with it. The
// refusal texts below do not: they spell out 239, 718 and 1914 MB and must be edited by hand if
// the estimate changes.
const std::uint64_t PerWorker = RunPeakBytes(4096, 3);

// A row ends in one of two ways: planned, where Workers and Warning count, or refused, where only
// the text counts. The Workers value of 0 in refused rows is never compared, because PlanWorkers
// throws first.
struct TPlanCase {
  const char* Name;
  std::int32_t Jobs;
  bool JobsGiven;
  std::size_t JobCount;
  // The first figure is what all workers share, the second what a single process may still take.
  // An empty pair of braces means that neither is known, and then memory limits nothing.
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
    // The 2 is the number of processors. The last argument is the option's spelling, which the
    // refusal puts before the number that would fit, as in "--jobs 3".
    const TWorkerPlan planned =
        PlanWorkers(options, plan.JobCount, plan.JobsGiven, 2, plan.Available, "--jobs ");
    // Reached only when a plan came back, so a row that expected a refusal fails here. An
    // unexpected refusal fails in the handler instead, where its text is compared with an empty
    // one.
    EXPECT_EQ(plan.Refusal, "");
    EXPECT_EQ(planned.Workers, plan.Workers);
    EXPECT_EQ(planned.Warnings, plan.Warning.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{plan.Warning});
  } catch (const TOutOfMemory& refusal) {
    EXPECT_EQ(refusal.what(), plan.Refusal);
  }
}

// MB are millions of bytes: 100'000'000 reads as 100 MB. Two processors at 4 workers each cap 64
// jobs at 8. Memory for three workers lowers a default of 8 to 3 without a word, but refuses 8
// that were asked for; the 1000 bytes on top do not make room for a fourth. In the last row the
// shared memory would hold ten workers, yet one process may take only 150 MB of the 239 it needs,
// so the limit per process refuses even one.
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

// The figures read from a root laid out as /proc and /sys/fs/cgroup are: its files and their text.
struct TRootCase {
  const char* Name;
  // Paths are relative to the scratch root, without a leading slash, each paired with the file's
  // whole text.
  std::vector<std::pair<std::string, std::string>> Files;
  std::uint64_t Shared;
};

void PrintTo(const TRootCase& root, std::ostream* out) { *out << root.Name; }

// MemFree is far below MemAvailable here, so a reader that picked the wrong line would give a
// different result. The kB of this file are units of 1024 bytes: 20000000 kB are 20'480'000'000
// bytes.
const std::pair<std::string, std::string> MemInfo{
    "proc/meminfo", "MemTotal:       24000000 kB\nMemFree:         1000000 kB\n"
                    "MemAvailable:   20000000 kB\nBuffers:          100000 kB\n"};

class AvailableMemoryFrom : public testing::TestWithParam<TRootCase> {};

TEST_P(AvailableMemoryFrom, IsTheLeastOfMemAvailableAndEachCgroupLevel) {
  const TScratchDirectory root;
  for (const auto& [name, text] : GetParam().Files) {
    // An output stream does not create missing folders, so the path down to each file has to exist
    // first.
    std::filesystem::create_directories(std::filesystem::path(root.File(name)).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before AvailableMemory reads it.
    std::ofstream(root.File(name)) << text;
  }
  EXPECT_EQ(AvailableMemory(root.File("")).Shared, GetParam().Shared);
}

// Each level leaves its limit minus its usage. In CgroupV2 the job leaves 8'000'000'000 -
// 1'000'000'000 = 7'000'000'000, below MemAvailable, while "max" on the step sets no limit. In
// CgroupV1 only the path on the memory line counts, not the one on the cpu line; the job leaves
// 1'000'000'000, and the huge limit at the top level never becomes the least.
INSTANTIATE_TEST_SUITE_P(
    Table, AvailableMemoryFrom,
    testing::Values(
        TRootCase{"MemAvailableAlone", {MemInfo}, 20'000'000ull * 1024},
        TRootCase{"CgroupV2",
                  {MemInfo,
                   {"proc/self/cgroup", "0::/job/step\n"},
                   {"sys/fs/cgroup/job/memory.max", "8000000000\n"},
                   {"sys/fs/cgroup/job/memory.current", "1000000000\n"},
                   {"sys/fs/cgroup/job/step/memory.max", "max\n"},
                   {"sys/fs/cgroup/job/step/memory.current", "500000000\n"}},
                  7'000'000'000},
        TRootCase{"CgroupV1",
                  {MemInfo,
                   {"proc/self/cgroup", "5:cpu,cpuacct:/slurm\n4:memory:/slurm/uid_0/job_7\n"},
                   {"sys/fs/cgroup/memory/slurm/uid_0/job_7/memory.limit_in_bytes", "4000000000\n"},
                   {"sys/fs/cgroup/memory/slurm/uid_0/job_7/memory.usage_in_bytes", "3000000000\n"},
                   {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
                   {"sys/fs/cgroup/memory/memory.usage_in_bytes", "5000000000\n"}},
                  1'000'000'000}),
    [](const auto& info) { return std::string(info.param.Name); });

// A worker that cannot allocate what its run needs says so, rather than that it merely ended.
TEST(SweepWorkers, AWorkerOutOfMemoryIsReportedAsSuch) {
  const std::vector<TSweepJob> jobs(2);
  // The job throws bad_alloc inside a worker, and the caller has to see it as TOutOfMemory. The
  // std::size_t callback does nothing here.
  EXPECT_THROW(RunInWorkers(
                   jobs, 2, [](const TSweepJob&) -> TRunSummary { throw std::bad_alloc(); },
                   [](std::size_t) {}, {}),
               TOutOfMemory);
}

} // namespace
