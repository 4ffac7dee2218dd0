// How many worker processes a sweep starts: the jobs asked for, but no more than a sane multiple of
// the processors and no more than the memory holds. A sweep that does not fit is refused before
// any worker starts, with the figures and the number of jobs that would fit.
#pragma once

#include "MemoryBudget.h"
#include "Sweep.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// More workers than this per processor only take turns, each holding its ocean.
constexpr std::int32_t MaxWorkersPerProcessor = 4;

struct TWorkerPlan {
  std::int32_t Workers;
  std::vector<std::string> Warnings; // one line each: a --jobs that was lowered
};

// "about 235 MB for an ocean of 4096 × 4096 cells and the census of 100 chronons": what one run
// of the sweep, with its largest ocean, needs.
std::string WorkerMemoryText(const TSweepOptions& options);

// jobCount: the sweep's runs (in its shard); jobsGiven: whether options.Jobs was asked for, or is
// the default, which is lowered to what fits without a word. jobsOption names the option as the
// front end spells it, before its value ("--jobs ", "jobs="). Throws TOutOfMemory when not even
// one worker fits, or when the jobs asked for do not.
TWorkerPlan PlanWorkers(const TSweepOptions& options, std::size_t jobCount, bool jobsGiven,
                        std::int32_t processors, const TAvailableMemory& available,
                        std::string_view jobsOption);
