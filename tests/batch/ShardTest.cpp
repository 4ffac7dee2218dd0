// A sweep split into shards: every split, from one shard to more shards than runs, covers the whole
// sweep with each run once and its seed unchanged; the shards' CSVs hold exactly the whole sweep's
// lines; and --shard auto reads each batch system's environment or refuses a broken one.
#include "Arguments.h"
#include "BatchProcess.h"
#include "Csv.h"
#include "ShardCsv.h"
#include "Sweep.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// 18 runs: 3 × 2 combinations, 3 runs each.
TSweepOptions ShardedSweepOptions() {
  // This must stay the same sweep as the command line in ShardedSweep: the tests compare the text
  // and fingerprint made from these options with what the program writes.
  TSweepOptions options;
  options.Seed = 11;
  options.Chronons = 120;
  options.Runs = 3;
  options.Ranges = {{FindModelParameter("fish-breed"), 3, 5, 1},
                    {FindModelParameter("starve"), 2, 3, 1}};
  return options;
}

// The worker count has no counterpart in ShardedSweepOptions, and SweepArguments does not name it
// either, so it is no part of a sweep's identity.
const std::vector<std::string> ShardedSweep{"sweep",       "--seed", "11", "--chronons",
                                            "120",         "--runs", "3",  "fish-breed=3..5",
                                            "starve=2..3", "--jobs", "2"};
// 3 values of fish-breed times 2 of starve times 3 runs; change it together with the ranges above.
constexpr std::size_t ShardedSweepRuns = 18;

class Sharding : public testing::TestWithParam<std::int32_t> {};

// The jobs of every shard together are the whole sweep's jobs, each once, with the same index and
// seed, and no shard has more than one run more than another.
TEST_P(Sharding, TheShardsTogetherAreTheWholeSweepEachRunOnce) {
  const std::int32_t count = GetParam();
  const std::vector<TSweepJob> whole = SweepJobs(ShardedSweepOptions());
  ASSERT_EQ(whole.size(), ShardedSweepRuns);
  // One counter for each run of the whole sweep. A run left out stays at 0 and a run given to two
  // shards reaches 2, so the comparison with all ones at the end finds both.
  std::vector<int> seen(whole.size(), 0);
  // Starts at the highest possible size and largest at the lowest, so the first shard sets both.
  std::size_t smallest = whole.size();
  std::size_t largest = 0;
  for (std::int32_t k = 0; k < count; ++k) {
    TSweepOptions options = ShardedSweepOptions();
    options.Shard = TShard{k, count};
    const std::vector<TSweepJob> shard = SweepJobs(options);
    // Into 5 shards, 18 runs go as 4, 4, 4, 3 and 3; into 40 shards, those from number 18 on get
    // none, and ShardRuns must say 0 for them.
    EXPECT_EQ(static_cast<std::int64_t>(shard.size()),
              ShardRuns(static_cast<std::int64_t>(whole.size()), {k, count}));
    smallest = std::min(smallest, shard.size());
    largest = std::max(largest, shard.size());
    for (const TSweepJob& job : shard) {
      // An assertion and not an expectation, because the index is used on whole and seen right
      // below. The cast turns a negative index into a huge one, which fails here too.
      ASSERT_LT(static_cast<std::size_t>(job.Index), whole.size());
      const TSweepJob& same = whole[job.Index];
      ++seen[job.Index];
      // Runs are dealt out in turn: of 5 shards, shard 1 takes the runs 1, 6, 11 and 16.
      EXPECT_EQ(job.Index % count, k);
      EXPECT_EQ(job.Seed, same.Seed);
      // The seed follows from the sweep's seed and the run's index in the whole sweep alone. If it
      // depended on the place within the shard, splitting a sweep would change its results.
      EXPECT_EQ(job.Seed, RunSeed(11, static_cast<std::uint64_t>(job.Index)));
      EXPECT_EQ(job.Model, same.Model);
      EXPECT_EQ(job.Combination, same.Combination);
      EXPECT_EQ(job.Run, same.Run);
    }
  }
  EXPECT_EQ(seen, std::vector<int>(whole.size(), 1));
  EXPECT_LE(largest - smallest, 1u);
}

// The real program: the lines of all shard CSVs, without their index, are the whole sweep's lines,
// each once, and each shard's first line names the shard and the sweep; merged, the shards are
// the whole sweep's CSV.
TEST_P(Sharding, TheShardsCsvsHoldTheWholeSweepsLinesEachOnce) {
  const TScratchDirectory directory;
  // The loop below adds the file of each shard, so that this becomes the complete merge command
  // once all shards have run.
  std::vector<std::string> merge{"merge", "--csv", directory.File("merged.csv")};
  const std::int32_t count = GetParam();
  const TBatchResult whole = RunBatch(ShardedSweep);
  ASSERT_EQ(whole.ExitCode, 0) << whole.Err;
  const std::vector<std::string> wholeLines = Lines(whole.Out);
  // The header and one line for each run. The loop at the end reads wholeLines up to this size.
  ASSERT_EQ(wholeLines.size(), ShardedSweepRuns + 1);
  const std::string arguments = SweepArguments(ShardedSweepOptions());
  std::vector<std::string> found(ShardedSweepRuns);
  for (std::int32_t k = 0; k < count; ++k) {
    std::vector<std::string> shardArguments = ShardedSweep;
    // From here to the end of the loop body merge.back() is this shard's file: the program writes
    // it, the test reads it, and the merge takes it later.
    merge.push_back(directory.File("shard-" + std::to_string(k) + ".csv"));
    shardArguments.insert(shardArguments.end(),
                          {"--shard", ShardName({k, count}), "--csv", merge.back()});
    const TBatchResult shard = RunBatch(shardArguments);
    ASSERT_EQ(shard.ExitCode, 0) << shard.Err;
    const std::vector<std::string> lines = Lines(ReadFile(merge.back()));
    // The shard line and the header stand there even when the shard has no run, as with shard 39
    // of 40.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "# nerim-batch " + std::string(BatchVersion) + " shard " +
                            ShardName({k, count}) + " of sweep " +
                            SweepFingerprint(BatchVersion, arguments) + ": " + arguments);
    // Lines gives the header without its line end while SweepCsvHeader includes one, hence the
    // added newline. A shard's header differs from the whole sweep's only by the run_index column
    // in front.
    EXPECT_EQ(lines[1] + "\n", "run_index," + SweepCsvHeader({}));
    EXPECT_EQ(lines.size() - 2, static_cast<std::size_t>(ShardRuns(ShardedSweepRuns, {k, count})));
    for (std::size_t line = 2; line < lines.size(); ++line) {
      // Only the first comma matters: before it stands the run's index in the whole sweep, and
      // everything after it has to equal the whole sweep's line for that run.
      const std::size_t comma = lines[line].find(',');
      const std::size_t index = std::stoul(lines[line].substr(0, comma));
      ASSERT_LT(index, ShardedSweepRuns);
      EXPECT_EQ(index % count, static_cast<std::size_t>(k));
      // An entry is empty until its run has been found, so text in it means that an earlier line
      // had the same index.
      EXPECT_EQ(found[index], "") << "run " << index << " twice";
      found[index] = lines[line].substr(comma + 1);
    }
  }
  for (std::size_t index = 0; index < ShardedSweepRuns; ++index)
    EXPECT_EQ(found[index], wholeLines[index + 1]) << "run " << index;
  const TBatchResult merged = RunBatch(merge);
  ASSERT_EQ(merged.ExitCode, 0) << merged.Err;
  // Compared as whole text: the merged file has neither the shard lines nor the run_index column,
  // and its rows are back in the whole sweep's order.
  EXPECT_EQ(ReadFile(directory.File("merged.csv")), whole.Out);
}

// One shard; a few; one that divides the runs and ones that do not; as many as runs; more.
INSTANTIATE_TEST_SUITE_P(Table, Sharding, testing::Values(1, 2, 4, 5, 18, 19, 40),
                         [](const testing::TestParamInfo<std::int32_t>& info) {
                           return "Into" + std::to_string(info.param);
                         });

TEST(SweepArguments, NameEachRangeUpToTheLastValueItReaches) {
  TSweepOptions options = ShardedSweepOptions();
  options.Base.Variant2 = true;
  // From 2 in steps of 3 the values are 2, 5 and 8, so the text ends at 8 and not at 9. The range
  // 7 to 7 holds one value, so its step of 5 is left out, as a step of 1 is.
  options.Ranges.push_back({FindModelParameter("shark-share"), 2, 9, 3});
  options.Ranges.push_back({FindModelParameter("fish-share"), 7, 7, 5});
  EXPECT_EQ(SweepArguments(options), "--seed 11 --chronons 120 --runs 3 --variant2 "
                                     "fish-breed=3..5 starve=2..3 shark-share=2..8:3 "
                                     "fish-share=7..7");
}

TEST(SweepFingerprint, DiffersWithTheArgumentsAndTheVersion) {
  const std::string arguments = SweepArguments(ShardedSweepOptions());
  EXPECT_EQ(SweepFingerprint("1.1", arguments), SweepFingerprint("1.1", arguments));
  EXPECT_NE(SweepFingerprint("1.1", arguments), SweepFingerprint("1.2", arguments));
  // One blank at the end is enough to make another fingerprint: the text is taken as it stands,
  // without trimming.
  EXPECT_NE(SweepFingerprint("1.1", arguments), SweepFingerprint("1.1", arguments + " "));
  EXPECT_EQ(SweepFingerprint("1.1", arguments).size(), 16u);
}

TEST(ShardLine, IsReadBackAsItWasWritten) {
  const TShardLine line{"1.1", {3, 7}, SweepFingerprint("1.1", "--seed 1"), "--seed 1"};
  std::string text = ShardLineText(line);
  ASSERT_TRUE(text.ends_with('\n'));
  // ShardLineText ends the line, but ParseShardLine takes a line without its end, as Lines would
  // give it.
  text.pop_back();
  const std::optional<TShardLine> read = ParseShardLine(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Version, "1.1");
  EXPECT_EQ(read->Shard, (TShard{3, 7}));
  EXPECT_EQ(read->Fingerprint, line.Fingerprint);
  EXPECT_EQ(read->Arguments, "--seed 1");
  // Each of these must give no value: an empty line, a plain CSV header, a shard number equal to
  // its count, a shard that is not given as numbers, and a fingerprint shorter than 16 characters.
  for (const char* other : {"", "fish_share,shark_share",
                            "# nerim-batch 1.1 shard 7/7 of sweep "
                            "0123456789abcdef: --seed 1",
                            "# nerim-batch 1.1 shard auto of sweep 0123456789abcdef: --seed 1",
                            "# nerim-batch 1.1 shard 1/2 of sweep 0123: --seed 1"})
    EXPECT_FALSE(ParseShardLine(other)) << other;
}

// --shard auto and auto/N, read from a given environment.
struct TAutoCase {
  // Also becomes the name of the test, so it may hold only letters and digits and must differ from
  // the other cases' names.
  const char* Name;
  std::string Value; // of --shard
  std::map<std::string, std::string> Environment;
  std::optional<TShard> Shard; // none: refused
  std::string Message;         // a part of the refusal
};

void PrintTo(const TAutoCase& autoCase, std::ostream* out) { *out << autoCase.Name; }

// Task 2 of an array with the ids 0 to 3, which makes it shard 2 of 4. The Slurm cases below start
// from this and change single variables.
const std::map<std::string, std::string> SlurmArray0To3{{"SLURM_ARRAY_TASK_ID", "2"},
                                                        {"SLURM_ARRAY_TASK_COUNT", "4"},
                                                        {"SLURM_ARRAY_TASK_MIN", "0"},
                                                        {"SLURM_ARRAY_TASK_MAX", "3"},
                                                        {"SLURM_ARRAY_TASK_STEP", "1"}};

// Works on a copy of SlurmArray0To3. An empty value removes the variable, so a case cannot set a
// variable to the empty string this way; any other value replaces the variable or adds a new one,
// such as JOB_COMPLETION_INDEX.
std::map<std::string, std::string> Slurm(std::map<std::string, std::string> changes) {
  std::map<std::string, std::string> environment = SlurmArray0To3;
  for (const auto& [name, value] : changes)
    if (value.empty())
      environment.erase(name);
    else
      environment[name] = value;
  return environment;
}

// Must stay below SlurmArray0To3, which its initializer reads. With plain auto the shard is the
// task id less the lowest id: task 4 of the ids 1 to 4 is shard 3. Without a count, the ids 0 to 3
// give 4 shards. With auto/N the id itself is the shard: task 2 run again alone stays shard 2 of 4
// although its array now starts at 2. A count of 3 for the ids 0 to 3 shows a gap and is refused.
const std::vector<TAutoCase> AutoCases{
    {"SlurmArray", "auto", SlurmArray0To3, TShard{2, 4}, ""},
    {"SlurmArrayFrom1", "auto",
     Slurm({{"SLURM_ARRAY_TASK_ID", "4"},
            {"SLURM_ARRAY_TASK_MIN", "1"},
            {"SLURM_ARRAY_TASK_MAX", "4"}}),
     TShard{3, 4}, ""},
    {"SlurmMinAndMaxWithoutCount", "auto", Slurm({{"SLURM_ARRAY_TASK_COUNT", ""}}), TShard{2, 4},
     ""},
    {"SlurmCountWithoutMinAndMax", "auto",
     Slurm({{"SLURM_ARRAY_TASK_MIN", ""},
            {"SLURM_ARRAY_TASK_MAX", ""},
            {"SLURM_ARRAY_TASK_STEP", ""}}),
     TShard{2, 4}, ""},
    {"SlurmTaskGivenItsCount", "auto/4", SlurmArray0To3, TShard{2, 4}, ""},
    // The one task of a shard run again: its array has only it.
    {"SlurmTaskRunAgainAlone", "auto/4",
     Slurm({{"SLURM_ARRAY_TASK_COUNT", "1"},
            {"SLURM_ARRAY_TASK_MIN", "2"},
            {"SLURM_ARRAY_TASK_MAX", "2"}}),
     TShard{2, 4}, ""},
    {"KubernetesIndexedJob", "auto/5", {{"JOB_COMPLETION_INDEX", "4"}}, TShard{4, 5}, ""},
    {"Nothing", "auto", {}, std::nullopt, "neither is set"},
    {"NothingWithCount", "auto/4", {}, std::nullopt, "neither is set"},
    {"KubernetesWithoutCount",
     "auto",
     {{"JOB_COMPLETION_INDEX", "1"}},
     std::nullopt,
     "use --shard auto/N"},
    {"KubernetesIndexTooHigh",
     "auto/4",
     {{"JOB_COMPLETION_INDEX", "4"}},
     std::nullopt,
     "JOB_COMPLETION_INDEX is 4, not below the 4 shards"},
    {"KubernetesIndexNoNumber",
     "auto/4",
     {{"JOB_COMPLETION_INDEX", "one"}},
     std::nullopt,
     "JOB_COMPLETION_INDEX: 'one' is not a whole number"},
    {"SlurmAndKubernetes", "auto/4", Slurm({{"JOB_COMPLETION_INDEX", "1"}}), std::nullopt,
     "both SLURM_ARRAY_TASK_ID and JOB_COMPLETION_INDEX are set"},
    {"SlurmArrayWithAStep", "auto", Slurm({{"SLURM_ARRAY_TASK_STEP", "2"}}), std::nullopt,
     "SLURM_ARRAY_TASK_STEP is 2"},
    {"SlurmArrayWithGaps", "auto", Slurm({{"SLURM_ARRAY_TASK_COUNT", "3"}}), std::nullopt,
     "an array with gaps"},
    {"SlurmTaskOutsideItsArray", "auto", Slurm({{"SLURM_ARRAY_TASK_ID", "7"}}), std::nullopt,
     "SLURM_ARRAY_TASK_ID is 7, outside the array's ids 0 to 3"},
    {"SlurmTaskWithoutCountOrMax",
     "auto",
     {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "0"}},
     std::nullopt,
     "the number of shards is unknown"},
    {"SlurmMaxBelowMin", "auto",
     Slurm({{"SLURM_ARRAY_TASK_COUNT", ""},
            {"SLURM_ARRAY_TASK_MIN", "3"},
            {"SLURM_ARRAY_TASK_MAX", "1"}}),
     std::nullopt, "SLURM_ARRAY_TASK_MAX is 1, below SLURM_ARRAY_TASK_MIN is 3"},
    {"SlurmTaskNoNumber", "auto", Slurm({{"SLURM_ARRAY_TASK_ID", "2x"}}), std::nullopt,
     "SLURM_ARRAY_TASK_ID: '2x' is not a whole number"},
    {"SlurmTaskNegative", "auto", Slurm({{"SLURM_ARRAY_TASK_ID", "-1"}}), std::nullopt,
     "SLURM_ARRAY_TASK_ID: '-1' is out of range"},
    {"SlurmTaskTooHighForItsCount", "auto/2", SlurmArray0To3, std::nullopt,
     "SLURM_ARRAY_TASK_ID is 2, not below the 2 shards of auto/2"},
    {"AutoWithoutCount", "auto/", SlurmArray0To3, std::nullopt, "'' is not a whole number"},
    {"AutoWithNoShards", "auto/0", SlurmArray0To3, std::nullopt, "'0' is out of range"},
    {"Given", "2/4", {}, TShard{2, 4}, ""},
    {"GivenOverridesTheEnvironment", "0/1", SlurmArray0To3, TShard{0, 1}, ""},
    {"GivenBeyondItsCount", "4/4", {}, std::nullopt, "'4' is out of range 0..3"},
    {"GivenNoShards", "0/0", {}, std::nullopt, "'0' is out of range 1..1000000"},
    {"GivenNoNumber", "a/4", {}, std::nullopt, "'a' is not a whole number"},
    {"GivenWithoutCount", "2", {}, std::nullopt, "'2' is not K/N, auto or auto/N"},
    {"Empty", "", {}, std::nullopt, "'' is not K/N, auto or auto/N"},
};

class ShardAuto : public testing::TestWithParam<TAutoCase> {};

TEST_P(ShardAuto, ReadsTheBatchSystemsEnvironmentOrRefusesIt) {
  const TAutoCase& autoCase = GetParam();
  // Stands in for the process environment and, like getenv, gives null for a variable that is not
  // set. The pointer it returns points into the test's parameter, which outlives the call.
  const auto environment = [&autoCase](const char* name) -> const char* {
    const auto found = autoCase.Environment.find(name);
    return found == autoCase.Environment.end() ? nullptr : found->second.c_str();
  };
  if (autoCase.Shard) {
    EXPECT_EQ(ParseShard(autoCase.Value, environment), *autoCase.Shard);
    return;
  }
  try {
    ParseShard(autoCase.Value, environment);
    // Reached only when ParseShard did not throw. An exception of another type is not caught below
    // and fails the test as well.
    ADD_FAILURE() << "accepted";
  } catch (const TArgumentError& error) {
    const std::string message = error.what();
    // The message has to begin with the option's name, because the program prints it behind its
    // own name for the user to see which argument was refused.
    EXPECT_TRUE(message.starts_with("--shard: ")) << message;
    EXPECT_NE(message.find(autoCase.Message), std::string::npos) << message;
  }
}

// The same through the program's own environment: the shard it writes, or exit code 2 with the
// message and the usage, and no file.
TEST_P(ShardAuto, TheProgramRunsThatShardOrExitsWithCode2) {
  const TAutoCase& autoCase = GetParam();
  const TScratchDirectory directory;
  TLaunch launch;
  launch.Arguments = {"sweep",
                      "--seed",
                      "3",
                      "--chronons",
                      "20",
                      "--runs",
                      "5",
                      "--jobs",
                      "1",
                      "--shard",
                      autoCase.Value,
                      "--csv",
                      directory.File("s.csv")};
  // The tests may themselves run inside a Slurm or Kubernetes job. A variable missing from this
  // list would reach the program from there and could change the outcome of a case that does not
  // set it.
  launch.UnsetVariables = {"SLURM_ARRAY_TASK_ID",   "SLURM_ARRAY_TASK_COUNT",
                           "SLURM_ARRAY_TASK_MIN",  "SLURM_ARRAY_TASK_MAX",
                           "SLURM_ARRAY_TASK_STEP", "JOB_COMPLETION_INDEX"};
  for (const auto& [name, value] : autoCase.Environment)
    launch.SetVariables.push_back(name + "=" + value);
  const TBatchResult result = RunBatch(launch);
  if (autoCase.Shard) {
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<std::string> lines = Lines(ReadFile(directory.File("s.csv")));
    ASSERT_FALSE(lines.empty());
    // The blanks around the name keep a longer number from matching: shard 2/4 is not found in
    // 12/4 or 2/40.
    EXPECT_NE(lines[0].find(" shard " + ShardName(*autoCase.Shard) + " of sweep "),
              std::string::npos)
        << lines[0];
    // The sweep has no ranges and so only 5 runs: shard 2 of 4 holds just run 2, while shard 0 of
    // 1 holds all 5. The two lines taken off are the shard line and the header.
    EXPECT_EQ(lines.size() - 2, static_cast<std::size_t>(ShardRuns(5, *autoCase.Shard)));
    return;
  }
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(result.Err.starts_with("nerim-batch: --shard: ")) << result.Err;
  EXPECT_NE(result.Err.find(autoCase.Message), std::string::npos) << result.Err;
  EXPECT_NE(result.Err.find("usage:"), std::string::npos);
  // The refusal has to come before any output is opened, so not even a temporary file may be left.
  EXPECT_TRUE(directory.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ShardAuto, testing::ValuesIn(AutoCases),
                         [](const testing::TestParamInfo<TAutoCase>& info) {
                           return std::string(info.param.Name);
                         });

} // namespace
