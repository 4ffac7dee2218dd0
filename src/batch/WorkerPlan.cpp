/*
 * Settles the number of workers in a fixed order: the processor limit first, then the number of
 * jobs, then the memory. Memory comes last so that only workers that would really start are
 * counted against it. One worker's need is worked out from the sweep's field size and chronons,
 * and the same figure serves the check and the messages.
 */
#include "WorkerPlan.h"

#include "Limits.h"
#include "OutOfMemory.h"

#include <algorithm>

namespace {

// A range over the size replaces the base size, and its last value counts: three values from 100
// in steps of 50 give 200. The range is recognised by the address of SizeParameter, not by its
// name.
std::int32_t LargestSize(const TSweepOptions& options) {
  std::int32_t largest = options.Base.FieldSize;
  for (const TSweepRange& range : options.Ranges)
    if (range.Parameter == &SizeParameter)
      largest = static_cast<std::int32_t>(range.From + (ValueCount(range) - 1) * range.Step);
  return largest;
}

std::uint64_t PerWorker(const TSweepOptions& options) {
  return RunPeakBytes(LargestSize(options), options.Chronons);
}

} // namespace

std::string WorkerMemoryText(const TSweepOptions& options) {
  const std::int32_t size = LargestSize(options);
  return "about " + MemoryText(PerWorker(options)) + " for an ocean of " + std::to_string(size) +
         " × " + std::to_string(size) + " cells and the census of " +
         std::to_string(options.Chronons) + " chronons";
}

TWorkerPlan PlanWorkers(const TSweepOptions& options, std::size_t jobCount, bool jobsGiven,
                        std::int32_t processors, const TAvailableMemory& available,
                        std::string_view jobsOption) {
  TWorkerPlan plan{options.Jobs, {}};
  // Multiplied in 64 bits so that a large processor count cannot overflow; a count below 1 is
  // taken as 1. With 2 processors the limit is 8, so 20 workers become 8.
  const std::int64_t sane = std::int64_t{MaxWorkersPerProcessor} * std::max(processors, 1);
  if (plan.Workers > sane) {
    plan.Warnings.push_back("warning: " + std::string(jobsOption) + std::to_string(plan.Workers) +
                            " is more than " + std::to_string(MaxWorkersPerProcessor) +
                            " workers per processor, of which there are " +
                            std::to_string(processors) + "; using " + std::to_string(sane));
    plan.Workers = static_cast<std::int32_t>(sane);
  }
  // Workers must be at least 1 here, since std::clamp is undefined when its upper bound lies below
  // the lower. For 3 jobs, 8 workers become 3; no jobs still give 1.
  plan.Workers = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(jobCount), 1, plan.Workers));
  const std::uint64_t perWorker = PerWorker(options);
  const std::int64_t fit = WorkersThatFit(perWorker, available);
  if (fit == 0) {
    // Decides which figure the message quotes: the process limit when that alone is too small for
    // one worker, otherwise the shared memory.
    const bool perProcess = available.PerProcess && *available.PerProcess < perWorker;
    throw TOutOfMemory(
        "not enough memory for one worker of the sweep: it needs " + WorkerMemoryText(options) +
        ", and only " +
        MemoryText(perProcess ? *available.PerProcess : available.Shared.value_or(0)) +
        (perProcess ? " are left to a process (ulimit -v)" : " are available"));
  }
  if (plan.Workers <= fit) return plan;
  if (!jobsGiven) {
    // The cast loses nothing, because fit is below Workers here.
    plan.Workers = static_cast<std::int32_t>(fit);
    return plan;
  }
  throw TOutOfMemory(
      "not enough memory for " + std::to_string(plan.Workers) + " workers: each needs " +
      WorkerMemoryText(options) + ", " + std::to_string(plan.Workers) + " need about " +
      MemoryText(perWorker * static_cast<std::uint64_t>(plan.Workers)) + ", and " +
      MemoryText(available.Shared.value_or(0)) + " are available; " + std::to_string(fit) +
      " would fit (" + std::string(jobsOption) + std::to_string(fit) + ")");
}
