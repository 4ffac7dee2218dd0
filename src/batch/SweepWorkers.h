// Runs the jobs of a sweep in worker processes: a fork per worker, results back through a pipe
// each. Oceans share nothing, so threads could run the jobs as well, but they were measured no
// faster (the forks cost a few milliseconds a sweep), and a process is what can be stopped in the
// middle of a run at once, and what the kernel kills alone when memory runs out: the sweep then
// fails with a message and leaves no temporary file, where a thread would take the whole program.
#pragma once

#include "Sweep.h"

#include <functional>
#include <span>
#include <vector>

using TSweepWork = std::function<TRunSummary(const TSweepJob&)>;

// Worker w of n takes jobs w, w + n, w + 2n, …; no more workers are started than there are jobs.
// Throws std::runtime_error when a worker fails, TOutOfMemory when it could not allocate. waiting,
// when given, is called at least every 50 ms while the workers compute; whatever it (or progress)
// throws ends the sweep, and every worker is killed and reaped before the exception goes on.
std::vector<TRunSummary> RunInWorkers(std::span<const TSweepJob> jobs, int workers,
                                      const TSweepWork& work, const TSweepProgress& progress,
                                      const TSweepWait& waiting);
