// Sweeps of oceans of other sides than the window's: --size and the size range, the columns and the
// fingerprint that name the size, shards of different sizes that must not merge, and the chart's
// title. A sweep of oceans of 72 stays what it always was.
#include "Arguments.h"
#include "BatchProcess.h"
#include "ChartTitle.h"
#include "Csv.h"
#include "Limits.h"
#include "Merge.h"
#include "ShardCsv.h"
#include "Sweep.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

// Two starve values times two runs make four runs a sweep. SizedSweepOptions states the same sweep
// as options, so a change to one has to be made to the other, or the tables compared below part
// ways.
const std::vector<std::string> SizedSweep{"sweep", "--seed", "9", "--chronons",
                                          "80",    "--runs", "2", "starve=2..3"};

// The options that SizedSweep and a case's further arguments should come to. size is the side of
// every ocean unless moreRanges sweeps the size, whose values then take its place.
TSweepOptions SizedSweepOptions(std::int32_t size, std::vector<TSweepRange> moreRanges = {}) {
  TSweepOptions options;
  options.Seed = 9;
  options.Chronons = 80;
  options.Runs = 2;
  options.Base.FieldSize = size;
  options.Ranges = {{FindSweepParameter("starve"), 2, 3, 1}};
  // The further ranges go after starve, and the first range varies slowest: with size=40..72:32
  // the sides run 40, 72 for starve 2 and then 40, 72 again for starve 3.
  options.Ranges.insert(options.Ranges.end(), moreRanges.begin(), moreRanges.end());
  return options;
}

// Makes the table in this process, one run after the other in the order of SweepJobs, as the
// reference for what the program writes with several workers. SweepColumns decides from the
// options whether there is a size column.
std::string SweepCsvMadeHere(const TSweepOptions& options) {
  std::vector<TRunSummary> summaries;
  for (const TSweepJob& job : SweepJobs(options))
    summaries.push_back(RunJob(job, options.Chronons));
  return SweepCsv(summaries, SweepColumns(options));
}

// One way of giving the size, or of leaving it out. More and Options must describe the same sweep,
// since the first goes to the program and the second to SweepCsvMadeHere.
struct TSizeCase {
  const char* Name;
  std::vector<std::string> More;   // after SizedSweep
  TSweepOptions Options;           // the same sweep, made here
  const char* Header;              // the CSV's first line
  std::vector<std::int32_t> Sizes; // of the runs, in order
};

// GoogleTest finds this by the type's namespace and names the case in a failure, instead of
// dumping the bytes of the struct.
void PrintTo(const TSizeCase& size, std::ostream* out) { *out << size.Name; }

constexpr const char* WithoutSize =
    "fish_share,shark_share,fish_breed,shark_breed,starve,variant2,run,seed,fish_extinct,"
    "sharks_extinct,fish_min,fish_mean,fish_max,sharks_min,sharks_mean,sharks_max,fish_period";
// The size stands between starve and variant2; the rest of the header is that of WithoutSize.
constexpr const char* WithSize =
    "fish_share,shark_share,fish_breed,shark_breed,starve,size,variant2,run,seed,fish_extinct,"
    "sharks_extinct,fish_min,fish_mean,fish_max,sharks_min,sharks_mean,sharks_max,fish_period";

class SweepOfSize : public testing::TestWithParam<TSizeCase> {};

// The real program's table is the one made here from the same jobs, run by run, and its size
// column is there exactly when an ocean is not of the window's side.
TEST_P(SweepOfSize, WritesTheRunsOfThatSizeNamingItOnlyWhenItIsNot72) {
  const TSizeCase& size = GetParam();
  // Two workers may finish the runs out of turn; the comparison with the table made in sequence
  // shows that this does not reach the output.
  const TBatchResult result = RunBatch(With(With(SizedSweep, size.More), {"--jobs", "2"}));
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Out, SweepCsvMadeHere(size.Options));
  const std::vector<std::string> lines = Lines(result.Out);
  // One line for the header and one for each run. It is an assertion because the loop below reads
  // lines[k + 1].
  ASSERT_EQ(lines.size(), size.Sizes.size() + 1);
  EXPECT_EQ(lines[0], size.Header);
  const std::vector<TSweepJob> jobs = SweepJobs(size.Options);
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    EXPECT_EQ(jobs[k].Model.FieldSize, size.Sizes[k]) << "run " << k;
    // Compared as a string: two const char* would compare their addresses, not their text.
    const bool named = std::string(size.Header) == WithSize;
    // The cells before the run number: the default shares and breeding ages, the starve value
    // swept, the size if it has a column, and variant2 as 0. The first row of Given20 begins
    // 50,3,6,12,2,20,0, and that of Default 50,3,6,12,2,0, without the size.
    const std::string settings = "50,3,6,12," + std::to_string(jobs[k].Model.SharkStarve) + "," +
                                 (named ? std::to_string(size.Sizes[k]) + "," : "") + "0,";
    EXPECT_TRUE(lines[k + 1].starts_with(settings)) << lines[k + 1];
  }
}

// What counts is the sizes a sweep reaches, not how they were asked for. 72..100 by 40 reaches 72
// alone, as 112 lies beyond the end, and so gets no column; 40..72 by 32 reaches 40 and 72, and
// the column then stands in the rows of 72 too. Each size comes twice in a row for the two runs of
// a combination.
INSTANTIATE_TEST_SUITE_P(
    Table, SweepOfSize,
    testing::Values(
        TSizeCase{"Default", {}, SizedSweepOptions(72), WithoutSize, {72, 72, 72, 72}},
        TSizeCase{
            "Given72", {"--size", "72"}, SizedSweepOptions(72), WithoutSize, {72, 72, 72, 72}},
        TSizeCase{"Given20", {"--size", "20"}, SizedSweepOptions(20), WithSize, {20, 20, 20, 20}},
        TSizeCase{"SizeOne", {"--size", "1"}, SizedSweepOptions(1), WithSize, {1, 1, 1, 1}},
        TSizeCase{"SweptOver72Alone",
                  {"size=72..72"},
                  SizedSweepOptions(72, {{&SizeParameter, 72, 72, 1}}),
                  WithoutSize,
                  {72, 72, 72, 72}},
        TSizeCase{"SweptFrom72BeyondItsEnd",
                  {"size=72..100:40"},
                  SizedSweepOptions(72, {{&SizeParameter, 72, 100, 40}}),
                  WithoutSize,
                  {72, 72, 72, 72}},
        TSizeCase{"SweptTo72",
                  {"size=40..72:32"},
                  SizedSweepOptions(72, {{&SizeParameter, 40, 72, 32}}),
                  WithSize,
                  {40, 40, 72, 72, 40, 40, 72, 72}},
        TSizeCase{"Swept",
                  {"size=16..88:72"},
                  SizedSweepOptions(72, {{&SizeParameter, 16, 88, 72}}),
                  WithSize,
                  {16, 16, 88, 88, 16, 16, 88, 88}}),
    [](const testing::TestParamInfo<TSizeCase>& info) { return std::string(info.param.Name); });

// The canonical arguments name a size only when it is not 72, so that a shard of oceans of 72 keeps
// the fingerprint it always had; read back as merge reads them, they are the same sweep.
struct TArgumentsCase {
  // Used in two directions: SweepArguments must write Arguments from Options, and
  // ParseSweepArguments must read Arguments back as the sweep of Options.
  const char* Name;
  TSweepOptions Options;
  const char* Arguments;
};

void PrintTo(const TArgumentsCase& arguments, std::ostream* out) { *out << arguments.Name; }

class CanonicalArguments : public testing::TestWithParam<TArgumentsCase> {};

TEST_P(CanonicalArguments, NameTheSizeOnlyWhenItIsNot72) {
  const TArgumentsCase& arguments = GetParam();
  EXPECT_EQ(SweepArguments(arguments.Options), arguments.Arguments);
}

// Shared by the suites that write and read the canonical form. In Swept the end asked for is 260,
// but the text says 256, the last value that steps of 16 from 16 reach (272 would be too large),
// so two ways of asking for the same sizes give one text.
const std::vector<TArgumentsCase> ArgumentsCases{
    TArgumentsCase{"Default", SizedSweepOptions(72), "--seed 9 --chronons 80 --runs 2 starve=2..3"},
    TArgumentsCase{"Size20", SizedSweepOptions(20),
                   "--seed 9 --chronons 80 --runs 2 --size 20 starve=2..3"},
    TArgumentsCase{"Size4096", SizedSweepOptions(4096),
                   "--seed 9 --chronons 80 --runs 2 --size 4096 starve=2..3"},
    TArgumentsCase{"Swept", SizedSweepOptions(72, {{&SizeParameter, 16, 260, 16}}),
                   "--seed 9 --chronons 80 --runs 2 starve=2..3 size=16..256:16"}};

INSTANTIATE_TEST_SUITE_P(Table, CanonicalArguments, testing::ValuesIn(ArgumentsCases),
                         [](const testing::TestParamInfo<TArgumentsCase>& info) {
                           return std::string(info.param.Name);
                         });

// A shard of one size never passes for a shard of another.
TEST(SweepFingerprint, DiffersForEverySize) {
  // A set keeps equal fingerprints once, so two sizes with the same fingerprint would leave it
  // smaller than the list of sizes.
  std::set<std::string> fingerprints;
  // Both ends of the range allowed, 1 and 4096, and the neighbours of 72, the one size that the
  // arguments leave out.
  const std::vector<std::int32_t> sizes{1, 2, 20, 71, 72, 73, 256, 4096};
  for (const std::int32_t size : sizes)
    fingerprints.insert(SweepFingerprint(BatchVersion, SweepArguments(SizedSweepOptions(size))));
  EXPECT_EQ(fingerprints.size(), sizes.size());
}

// The shards a merge case is given, by the sweep and the shard each comes from.
struct TSizedShard {
  std::vector<std::string> More; // after SizedSweep
  const char* Shard;             // K/N
};

// A merge either succeeds and is compared with the sweep of Whole, or is refused and is compared
// with Message; Whole is not looked at in a refusal. DIR/ in Message stands for the scratch
// directory, which is known only once the test runs.
struct TSizedMergeCase {
  const char* Name;
  std::vector<TSizedShard> Shards;
  std::vector<std::string> Whole;  // after SizedSweep: the sweep the merge gives
  const char* Message;             // what standard error begins with; empty: the merge succeeds
  bool DropSizeColumnName = false; // of the last shard's header
};

void PrintTo(const TSizedMergeCase& merge, std::ostream* out) { *out << merge.Name; }

class MergeOfSizes : public testing::TestWithParam<TSizedMergeCase> {};

// Has the program write each shard to a file, spoils the last one if the case says so, and merges
// the files in the order the case lists them.
TEST_P(MergeOfSizes, MergesShardsOfOneSizeOnly) {
  const TSizedMergeCase& merge = GetParam();
  const TScratchDirectory directory;
  // The shards' paths follow the command, so that after the loop the last argument is the path of
  // the last shard.
  std::vector<std::string> arguments{"merge"};
  for (std::size_t k = 0; k < merge.Shards.size(); ++k) {
    const std::string path = directory.File("shard" + std::to_string(k) + ".csv");
    const TBatchResult made = RunBatch(With(With(SizedSweep, merge.Shards[k].More),
                                            {"--shard", merge.Shards[k].Shard, "--csv", path}));
    ASSERT_EQ(made.ExitCode, 0) << made.Err;
    arguments.push_back(path);
  }
  if (merge.DropSizeColumnName) {
    std::string text = ReadFile(arguments.back());
    // The commas on both sides make this the column's name in the header; the --size among the
    // arguments in the line above it does not match.
    const std::size_t at = text.find(",size,");
    ASSERT_NE(at, std::string::npos);
    // Erasing five characters takes the leading comma and the name and leaves the comma behind, so
    // starve,size,variant2 becomes starve,variant2 while the rows keep their size cell. The
    // temporary stream closes at the end of the statement, so the file is complete before merge
    // reads it.
    std::ofstream(arguments.back(), std::ios::binary) << text.erase(at, 5);
  }
  const TBatchResult result = RunBatch(arguments);
  if (!std::string(merge.Message).empty()) {
    EXPECT_EQ(result.ExitCode, 2);
    std::string message = merge.Message;
    // Puts the directory in for each DIR/, as a message may name two shards. The search begins
    // anew from the front each time, so it ends only because the directory's own path holds no
    // DIR/.
    for (std::size_t at; (at = message.find("DIR/")) != std::string::npos;)
      message.replace(at, 4, directory.File(""));
    // Only the beginning is compared, so a case may stop its message early, as SizeAnd72 does
    // before the name of the other shard.
    EXPECT_TRUE(result.Err.starts_with(message)) << result.Err;
    EXPECT_EQ(result.Out, "");
    return;
  }
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  // The merged table must equal, byte for byte, what the program writes for the whole sweep
  // without shards.
  EXPECT_EQ(result.Out, RunBatch(With(SizedSweep, merge.Whole)).Out);
}

// SweptSize lists its shards last one first, so the merge has to restore the order of the runs
// itself. 72GivenOrNot merges because --size 72 leaves the same canonical arguments as no size at
// all.
INSTANTIATE_TEST_SUITE_P(
    Table, MergeOfSizes,
    testing::Values(
        TSizedMergeCase{"OneSize",
                        {{{"--size", "20"}, "0/2"}, {{"--size", "20"}, "1/2"}},
                        {"--size", "20"},
                        ""},
        TSizedMergeCase{"SweptSize",
                        {{{"size=16..24:8"}, "1/2"}, {{"size=16..24:8"}, "0/2"}},
                        {"size=16..24:8"},
                        ""},
        // Its populations grow beyond what an ocean of 72 can hold.
        TSizedMergeCase{"LargerThan72",
                        {{{"--size", "100"}, "0/2"}, {{"--size", "100"}, "1/2"}},
                        {"--size", "100"},
                        ""},
        TSizedMergeCase{"72GivenOrNot", {{{"--size", "72"}, "0/2"}, {{}, "1/2"}}, {}, ""},
        TSizedMergeCase{"TwoSizes",
                        {{{"--size", "20"}, "0/2"}, {{"--size", "24"}, "1/2"}},
                        {},
                        "nerim-batch: merge: DIR/shard1.csv is a shard of another sweep than "
                        "DIR/shard0.csv"},
        TSizedMergeCase{"SizeAnd72",
                        {{{}, "0/2"}, {{"--size", "20"}, "1/2"}},
                        {},
                        "nerim-batch: merge: DIR/shard1.csv is a shard of another sweep"},
        TSizedMergeCase{"SizeColumnUnnamed",
                        {{{"--size", "20"}, "0/2"}, {{"--size", "20"}, "1/2"}},
                        {},
                        "nerim-batch: merge: DIR/shard1.csv line 2 is not the header of the "
                        "sweep's table: the sweep names the ocean's size in a column",
                        true}),
    [](const testing::TestParamInfo<TSizedMergeCase>& info) {
      return std::string(info.param.Name);
    });

// What merge reads from a shard's first line: the canonical arguments give back the sweep they
// came from; anything else is refused, as a sweep this program cannot run.
class SweepArgumentsReadBack : public testing::TestWithParam<TArgumentsCase> {};

// The ranges are not compared directly, since Swept is made with the end 260 and read back with
// 256. The number of jobs stands in for them: both ends give 16 sizes, times two starve values and
// two runs, 64 jobs.
TEST_P(SweepArgumentsReadBack, AreTheSameSweep) {
  const TSweepOptions sweep = ParseSweepArguments(GetParam().Arguments);
  EXPECT_EQ(SweepArguments(sweep), GetParam().Arguments);
  EXPECT_EQ(sweep.Base, GetParam().Options.Base);
  EXPECT_EQ(SweepJobs(sweep).size(), SweepJobs(GetParam().Options).size());
}

INSTANTIATE_TEST_SUITE_P(Table, SweepArgumentsReadBack, testing::ValuesIn(ArgumentsCases),
                         [](const testing::TestParamInfo<TArgumentsCase>& info) {
                           return std::string(info.param.Name);
                         });

struct TUnreadableCase {
  const char* Arguments;
  const char* Problem;
};

class UnreadableSweepArguments : public testing::TestWithParam<TUnreadableCase> {};

TEST_P(UnreadableSweepArguments, AreRefusedSayingWhy) {
  try {
    ParseSweepArguments(GetParam().Arguments);
    // Reached only if nothing was thrown; without it, arguments accepted by mistake would pass the
    // test.
    ADD_FAILURE() << "read as a sweep";
  } catch (const TArgumentError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().Problem);
  }
}

// The last three hold no value out of range but are not what SweepArguments would write: it leaves
// out a size of 72, it ends a range at the last value reached (16 here, as 24 is beyond 20), and
// it does not write the shard among the arguments.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableSweepArguments,
    testing::Values(TUnreadableCase{"--seed 9 --chronons 80 --runs 2 --size 5000",
                                    "--size: '5000' is out of range 1..4096"},
                    TUnreadableCase{"--seed 9 --chronons 80 --runs 2 size=0..16",
                                    "size=0..16: '0' is out of range 1..4096"},
                    TUnreadableCase{"--seed 9 --chronons 80 --runs 2 --size 72",
                                    "they are not in the form sweep --shard writes"},
                    TUnreadableCase{"--seed 9 --chronons 80 --runs 2 size=16..20:8",
                                    "they are not in the form sweep --shard writes"},
                    TUnreadableCase{"--seed 9 --chronons 80 --runs 2 --shard 0/2",
                                    "they are not in the form sweep --shard writes"}));

// A shard whose first line is whole, fingerprint and all, but names a size out of range.
TEST(MergeOfAnUnrunnableSize, IsRefusedSayingWhy) {
  // Written by hand, since the size is past the limit of 4096 that the parser enforces.
  const std::string arguments = "--seed 9 --chronons 80 --runs 1 --size 5000";
  const TScratchDirectory directory;
  const std::string shard = directory.File("big.csv");
  // The fingerprint is computed from these very arguments, so it matches them and the refusal can
  // come only from reading the arguments. The header is the one with the size column.
  std::ofstream(shard) << ShardLineText({std::string(BatchVersion),
                                         {0, 1},
                                         SweepFingerprint(BatchVersion, arguments),
                                         arguments}) +
                              ShardCsvHeader({true});
  // Called in this process with the parser handed in; the pointer and the count of one present the
  // single path as the list of shards.
  const TMergeResult merged = MergeShards({&shard, 1}, ParseSweepArguments);
  EXPECT_EQ(merged.ExitCode, MergeRefused);
  ASSERT_EQ(merged.Messages.size(), 1u);
  // The text in parentheses is the parser's own message, the same that UnreadableSweepArguments
  // expects for a size of 5000.
  EXPECT_EQ(merged.Messages[0], "merge: " + shard +
                                    " names a sweep this nerim-batch cannot run (--size: "
                                    "'5000' is out of range 1..4096): was it written by another "
                                    "version?");
}

struct TTitleCase {
  TModelSettings Model;
  const char* Title;
};

class ChartTitleOfSize : public testing::TestWithParam<TTitleCase> {};

TEST_P(ChartTitleOfSize, NamesASizeOtherThan72) {
  // The 31 is the seed that each title begins with; the 10 and the false have no part in these
  // titles.
  EXPECT_EQ(ChartTitle({31, 10, GetParam().Model, false}), GetParam().Title);
}

// The side is left out both when the settings are the default ones and when 72 is given outright.
// When variant 2 and a size are both named, the variant comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, ChartTitleOfSize,
    testing::Values(
        TTitleCase{{}, "seed 31, shares 50 % / 3 %, breeding 6 / 12, fasting 3"},
        TTitleCase{{40, 5, 4, 10, 2, true, 72},
                   "seed 31, shares 40 % / 5 %, breeding 4 / 10, fasting 2, variant 2"},
        TTitleCase{{50, 3, 6, 12, 3, false, 128},
                   "seed 31, shares 50 % / 3 %, breeding 6 / 12, fasting 3, ocean 128 x 128"},
        TTitleCase{
            {50, 3, 6, 12, 3, true, 1},
            "seed 31, shares 50 % / 3 %, breeding 6 / 12, fasting 3, variant 2, ocean 1 x 1"}));

} // namespace
