// The CSV of one shard of a sweep: the sweep's table with the run's index in the whole sweep in a
// first column, run_index, below a first line that names the shard and its sweep:
//
//   # nerim-batch 1.1 shard 1/4 of sweep 8c3d0a4e1f2b7a65: --seed 1 --chronons 500 --runs 3 ...
//   run_index,fish_share,shark_share,…
//   1,50,3,…
//
// The sweep is named by its arguments in a canonical form (seed, chronons, runs, a size other than
// 72, variant 2 and the ranges in their order, each range up to the last value it reaches) and by
// its fingerprint, a 64-bit FNV-1a hash of the program's version and those arguments, so that
// shards whose results could differ never pass for one sweep.
#pragma once

#include "Csv.h"
#include "Sweep.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The version of nerim-batch, which each shard's first line names.
extern const std::string_view BatchVersion;

// The canonical arguments of the sweep that options describe, without its shard, output or jobs:
// two sweeps with the same runs have the same arguments.
std::string SweepArguments(const TSweepOptions& options);

// Sixteen hexadecimal digits.
std::string SweepFingerprint(std::string_view version, std::string_view arguments);

// What the first line of a shard says.
struct TShardLine {
  std::string Version;
  TShard Shard;
  std::string Fingerprint;
  std::string Arguments;
};

// With its line end.
std::string ShardLineText(const TShardLine& line);
// line without its line end; nullopt when it is no shard line.
std::optional<TShardLine> ParseShardLine(std::string_view line);

// The header line below the shard line, with its line end.
std::string ShardCsvHeader(TSweepColumns columns);

// The whole CSV of a shard: options name the sweep and its shard, summaries are the shard's runs.
std::string ShardCsv(const TSweepOptions& options, std::span<const TRunSummary> summaries);
