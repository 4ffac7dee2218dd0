/*
 * Lists the runs of a sweep or of one shard, and carries them out in worker processes, each run
 * reduced to its statistics before it goes back to the parent.
 */
#include "Sweep.h"

#include "OutOfMemory.h"
#include "SweepWorkers.h"
#include "WorkerPlan.h"

std::vector<TSweepJob> SweepJobs(const TSweepOptions& options) {
  const std::vector<TModelSettings> combinations = Combinations(options.Ranges, options.Base);
  const TShard shard = options.Shard.value_or(TShard{});
  std::vector<TSweepJob> jobs;
  // Counts the runs of other shards too, so that index and seed do not depend on the shard: with 3
  // runs per combination, run 1 of combination 2 has index 7 and, of 4 shards, belongs to shard 3.
  std::int32_t index = 0;
  for (std::size_t c = 0; c < combinations.size(); ++c)
    for (std::int32_t r = 0; r < options.Runs; ++r, ++index)
      if (InShard(index, shard))
        jobs.push_back({combinations[c], static_cast<std::int32_t>(c), r, index,
                        RunSeed(options.Seed, static_cast<std::uint64_t>(index))});
  return jobs;
}

TRunSummary RunJob(const TSweepJob& job, std::int32_t chronons) {
  const std::vector<TCensusRow> rows = RunChronons({job.Seed, chronons, job.Model, false});
  return {job, RunStats(rows)};
}

std::vector<TRunSummary> RunSweep(std::span<const TSweepJob> jobs, const TSweepOptions& options,
                                  const TSweepProgress& progress, const TSweepWait& waiting,
                                  const TSweepFinished& finished) {
  try {
    return RunInWorkers(
        jobs, options.Jobs,
        [&](const TSweepJob& job) {
          const TRunSummary summary = RunJob(job, options.Chronons);
          // Before the return, and so before the summary is sent to the parent: a hook that throws
          // ends this worker and fails the sweep.
          if (finished) finished(summary);
          return summary;
        },
        progress, waiting);
  } catch (const TOutOfMemory&) {
    throw TOutOfMemory("a worker process ran out of memory: a run of the sweep needs " +
                       WorkerMemoryText(options));
  }
}
