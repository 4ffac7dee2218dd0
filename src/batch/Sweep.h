// A sweep: R runs of every combination of the swept settings, each run summarised, the runs going
// to worker processes.
#pragma once

#include "Progress.h"
#include "RunStats.h"
#include "Shard.h"
#include "SweepGrid.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

struct TSweepOptions {
  std::uint64_t Seed = 0;
  std::int32_t Chronons = 1;
  std::int32_t Runs = 1;
  TModelSettings Base; // the settings no range sweeps, the size too when no range sweeps it
  std::vector<TSweepRange> Ranges;
  std::string CsvPath = "-";
  std::int32_t Jobs = 1;
  bool JobsGiven = false; // else Jobs is the default, which a sweep lowers to what memory holds
  std::optional<TShard> Shard; // none: the whole sweep, written without the shard's marks
  TProgressRequest Progress = TProgressRequest::Automatic; // on standard error, by nerim-batch
};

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

// Called in the worker process with each summary as soon as its run is finished.
using TSweepFinished = std::function<void(const TRunSummary&)>;

// The summaries in the order of the jobs, whichever worker finished first.
std::vector<TRunSummary> RunSweep(std::span<const TSweepJob> jobs, const TSweepOptions& options,
                                  const TSweepProgress& progress, const TSweepWait& waiting = {},
                                  const TSweepFinished& finished = {});
