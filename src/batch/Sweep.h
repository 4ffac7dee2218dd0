// A sweep: R runs of every combination of the swept settings, each run summarised. The model's
// globals allow one ocean per process, so the runs go to worker processes.
#pragma once

#include "Arguments.h"
#include "RunStats.h"

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

struct TSweepJob {
  TModelSettings Model;
  std::int32_t Combination;
  std::int32_t Run;   // counted per combination, from 0
  std::int32_t Index; // in the whole sweep, from 0: Combination * runs per combination + Run
  std::uint64_t Seed;
};

struct TRunSummary {
  TSweepJob Job;
  TRunStats Stats;
};
// Worker processes hand summaries over as plain bytes.
static_assert(std::is_trivially_copyable_v<TRunSummary>);

// In combination order, the runs of a combination together; seeds from RunSeed. With a shard in
// the options only that shard's runs, each with the index and seed it has in the whole sweep.
std::vector<TSweepJob> SweepJobs(const TSweepOptions& options);

TRunSummary RunJob(const TSweepJob& job, std::int32_t chronons);

// Called with the number of finished runs each time one finishes.
using TSweepProgress = std::function<void(std::size_t finished)>;

// Called again and again while a sweep waits for its runs, at least every 50 ms; it may end the
// sweep by throwing, which stops every worker.
using TSweepWait = std::function<void()>;

// The summaries in the order of the jobs, whichever worker finished first.
std::vector<TRunSummary> RunSweep(std::span<const TSweepJob> jobs, const TSweepOptions& options,
                                  const TSweepProgress& progress, const TSweepWait& waiting = {});
