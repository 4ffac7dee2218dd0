/*
 * Turns the text of --shard into an index K and a count N, K counting from 0 and staying below N,
 * and works out how many runs a shard has. ParseShard reads both from K/N, takes K from the batch
 * system's task index for auto/N, and takes both from a Slurm array's variables for auto. The
 * variables are read through the TEnvironment passed in, and combinations that settle no shard end
 * in RejectShard.
 */
#include "Shard.h"

#include "ArgumentValues.h"

namespace {

constexpr std::string_view Option = "--shard";
constexpr const char* SlurmTask = "SLURM_ARRAY_TASK_ID";
constexpr const char* SlurmCount = "SLURM_ARRAY_TASK_COUNT";
constexpr const char* SlurmMin = "SLURM_ARRAY_TASK_MIN";
constexpr const char* SlurmMax = "SLURM_ARRAY_TASK_MAX";
constexpr const char* SlurmStep = "SLURM_ARRAY_TASK_STEP";
constexpr const char* KubernetesIndex = "JOB_COMPLETION_INDEX";

[[noreturn]] void RejectShard(const std::string& reason) { Reject(Option, reason); }

// A variable's value as a number, when it is set.
std::optional<std::int32_t> Variable(const TEnvironment& environment, const char* name) {
  // Only a null pointer counts as not set; an empty value still goes to ParseInteger.
  const char* value = environment(name);
  if (!value) return std::nullopt;
  return ParseInteger(value, std::string(Option) + ": " + name, 0, MaxShards);
}

std::string Is(const char* name, std::int32_t value) {
  return std::string(name) + " is " + std::to_string(value);
}

// The task's own index for auto and auto/N: Slurm's or Kubernetes', never both.
const char* TaskVariable(const TEnvironment& environment) {
  const bool slurm = environment(SlurmTask) != nullptr;
  const bool kubernetes = environment(KubernetesIndex) != nullptr;
  if (slurm && kubernetes)
    RejectShard(std::string("both ") + SlurmTask + " and " + KubernetesIndex +
                " are set, and only one batch system can have started this task; give the "
                "shard as K/N");
  if (!slurm && !kubernetes)
    RejectShard(std::string("auto takes the shard from a Slurm array task (") + SlurmTask +
                ") or, as auto/N, from a Kubernetes indexed job (" + KubernetesIndex +
                "), and neither is set; outside a batch system give the shard as K/N");
  return slurm ? SlurmTask : KubernetesIndex;
}

// auto: K and N from a Slurm array of consecutive task ids, --array=MIN-MAX.
TShard FromSlurmArray(const TEnvironment& environment) {
  // This compares addresses, not text, which works because TaskVariable returns one of the two
  // constants themselves.
  if (TaskVariable(environment) != SlurmTask)
    RejectShard(std::string(KubernetesIndex) +
                " gives this task's index but not the number of shards; use --shard auto/N, "
                "N being the job's completions");
  // Has a value, since TaskVariable has just found the variable set.
  const std::int32_t task = *Variable(environment, SlurmTask);
  const std::optional<std::int32_t> count = Variable(environment, SlurmCount);
  const std::optional<std::int32_t> max = Variable(environment, SlurmMax);
  // Without these two variables the ids are taken to start at 0 and to follow one another.
  const std::int32_t min = Variable(environment, SlurmMin).value_or(0);
  const std::int32_t step = Variable(environment, SlurmStep).value_or(1);
  if (step != 1)
    RejectShard(Is(SlurmStep, step) +
                ": the tasks of an array with a step are no consecutive shards; use --shard "
                "auto/N with the task ids 0 to N-1");
  if (!count && !max)
    RejectShard(std::string(SlurmTask) + " is set but neither " + SlurmCount + " nor " + SlurmMax +
                ", so the number of shards is unknown; use --shard auto/N");
  if (max && *max < min) RejectShard(Is(SlurmMax, *max) + ", below " + Is(SlurmMin, min));
  // Ids 5 to 8 give 8 - 5 + 1 = 4 shards, and task 7 becomes shard 2/4. Without a maximum the
  // count alone decides.
  const std::int32_t span = max ? *max - min + 1 : *count;
  // The ids 1, 2 and 5 give a count of 3 but a span of 5. max has a value whenever the two differ,
  // because without it span is the count itself.
  if (count && *count != span)
    RejectShard(Is(SlurmCount, *count) + " but the array's ids run from " + std::to_string(min) +
                " to " + std::to_string(*max) +
                ": an array with gaps has no consecutive shards; use --shard auto/N");
  if (task < min || task - min >= span)
    RejectShard(Is(SlurmTask, task) + ", outside the array's ids " + std::to_string(min) + " to " +
                std::to_string(min + span - 1));
  return {task - min, span};
}

// auto/N: K is the task's own index, whatever array or job it is part of.
TShard FromTaskIndex(const TEnvironment& environment, std::int32_t count) {
  // The index is used as it is, with no minimum taken off: under auto/4 the ids 0 to 3 fit and 4
  // is refused.
  const char* name = TaskVariable(environment);
  const std::int32_t index = *Variable(environment, name);
  if (index >= count)
    RejectShard(Is(name, index) + ", not below the " + std::to_string(count) + " shards of auto/" +
                std::to_string(count));
  return {index, count};
}

} // namespace

std::string ShardName(const TShard& shard) {
  return std::to_string(shard.Index) + "/" + std::to_string(shard.Count);
}

// Counts the numbers Index, Index + Count and so on below sweepRuns: for 10 runs, shard 1/4 has 1,
// 5 and 9, and (10 - 1 - 1) / 4 + 1 = 3. The first test is needed because division rounds toward
// zero: 1 run and shard 1/4 would give -1 / 4 + 1 = 1 instead of 0.
std::int64_t ShardRuns(std::int64_t sweepRuns, const TShard& shard) {
  return sweepRuns <= shard.Index ? 0 : (sweepRuns - shard.Index - 1) / shard.Count + 1;
}

TShard ParseShard(std::string_view text, const TEnvironment& environment) {
  const std::size_t slash = text.find('/');
  const std::string_view first = text.substr(0, slash);
  if (slash == std::string_view::npos) {
    if (first == "auto") return FromSlurmArray(environment);
    std::string quoted(1, '\'');
    RejectShard(quoted.append(text).append("' is not K/N, auto or auto/N"));
  }
  // Read before K, whose upper bound is count - 1: 3/4 is the last of four shards.
  const std::int32_t count = ParseInteger(text.substr(slash + 1), Option, 1, MaxShards);
  if (first == "auto") return FromTaskIndex(environment, count);
  return {ParseInteger(first, Option, 0, count - 1), count};
}
