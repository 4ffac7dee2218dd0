// A sweep split into N shards for the machines of a cluster: shard K of N runs the sweep's runs
// K, K + N, K + 2N, … Every run belongs to exactly one shard, the shards differ in size by one run
// at most, and each shard takes its runs from across the whole grid, so that the shards of a job
// array take about equally long however the settings change a run's pace. A run keeps its index,
// and so its seed, whatever shard it is in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

constexpr std::int32_t MaxShards = 1'000'000;

struct TShard {
  std::int32_t Index = 0; // K, from 0
  std::int32_t Count = 1; // N
  friend bool operator==(const TShard&, const TShard&) = default;
};

// K/N, as a message names the shard.
std::string ShardName(const TShard& shard);

// Whether the run of that index in the sweep belongs to the shard.
inline bool InShard(std::int64_t runIndex, const TShard& shard) {
  return runIndex % shard.Count == shard.Index;
}

// How many of a sweep's runs the shard has.
std::int64_t ShardRuns(std::int64_t sweepRuns, const TShard& shard);

// The environment, looked up by name; nullptr when the variable is not set.
using TEnvironment = std::function<const char*(const char*)>;

// The value of --shard: K/N, auto (a Slurm array task) or auto/N (any task that knows its index,
// a Kubernetes indexed job's too). The batch system's variables are read through environment.
// Every mistake, in the value or in the environment, is a TArgumentError naming --shard.
TShard ParseShard(std::string_view text, const TEnvironment& environment);
