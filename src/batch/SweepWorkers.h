// Runs the jobs of a sweep in worker processes: a fork per worker, results back through a pipe
// each. Processes, not threads, because the model keeps its state in process-wide globals.
#pragma once

#include "Sweep.h"

#include <functional>
#include <span>
#include <vector>

using TSweepWork = std::function<TRunSummary(const TSweepJob&)>;

// Worker w of n takes jobs w, w + n, w + 2n, …; no more workers are started than there are jobs.
// Throws std::runtime_error when a worker fails. waiting, when given, is called at least every
// 50 ms while the workers compute; whatever it (or progress) throws ends the sweep, and every
// worker is killed and reaped before the exception goes on.
std::vector<TRunSummary> RunInWorkers(std::span<const TSweepJob> jobs, int workers,
                                      const TSweepWork& work, const TSweepProgress& progress,
                                      const TSweepWait& waiting);
