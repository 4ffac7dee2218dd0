// The shards of a sweep put back together: the CSV that the whole sweep run on one machine
// writes, byte for byte, once every run of the sweep is found exactly once in shards of that one
// sweep. Nothing is computed again: each run's line is taken as its shard wrote it, after its
// settings, run and seed were checked against the sweep that the shard names. Each line is checked
// as it is read, and only the runs' lines are kept, so the memory a merge takes is bounded by the
// merged table, whatever the files hold.
#pragma once

#include "Sweep.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

constexpr int MergeMissesRuns = 1;
constexpr int MergeRefused = 2;

struct TMergeResult {
  // 0: merged. MergeMissesRuns: some runs are in no shard, listed by the shard they belong to.
  // MergeRefused: shards of different sweeps or of different splits, a shard or a run given
  // twice, or a file that is no shard, is damaged or was cut off.
  int ExitCode = 0;
  std::vector<std::string> Messages; // one line each, for standard error
  std::string Csv;                   // the whole sweep's CSV; empty unless merged
};

// The sweep that a shard's first line names by its arguments; throws TArgumentError, saying why,
// when they name no sweep that this program runs.
using TSweepReader = std::function<TSweepOptions(const std::string& arguments)>;

// shards: the files' paths, in the order given.
TMergeResult MergeShards(std::span<const std::string> shards, const TSweepReader& readSweep);
