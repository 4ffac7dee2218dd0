#include "Sweep.h"

#include "SweepWorkers.h"

std::vector<TSweepJob> SweepJobs(const TSweepOptions& options) {
  const std::vector<TModelSettings> combinations = Combinations(options.Ranges, options.Base);
  std::vector<TSweepJob> jobs;
  for (std::size_t c = 0; c < combinations.size(); ++c)
    for (std::int32_t r = 0; r < options.Runs; ++r)
      jobs.push_back(
          {combinations[c], static_cast<std::int32_t>(c), r, RunSeed(options.Seed, jobs.size())});
  return jobs;
}

TRunSummary RunJob(const TSweepJob& job, std::int32_t chronons) {
  const std::vector<TCensusRow> rows = RunChronons({job.Seed, chronons, job.Model, false});
  return {job, RunStats(rows)};
}

std::vector<TRunSummary> RunSweep(std::span<const TSweepJob> jobs, const TSweepOptions& options,
                                  const TSweepProgress& progress) {
  return RunInWorkers(
      jobs, options.Jobs, [&](const TSweepJob& job) { return RunJob(job, options.Chronons); },
      progress);
}
