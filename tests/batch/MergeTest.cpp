// nerim-batch merge on every kind of set of shards: the whole sweep's CSV byte for byte when the
// shards make the sweep; otherwise its exit code, a message naming what is wrong, and nothing
// written: the file that --csv names keeps what it had, and no other file appears.
#include "BatchProcess.h"
#include "ShardCsv.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

// 12 runs: 2 × 3 combinations, 2 runs each, so shard K/4 has runs K, K + 4 and K + 8.
const std::vector<std::string> SweepA{
    "sweep", "--seed", "21", "--chronons", "100", "--runs", "2", "fish-breed=3..4", "starve=2..4"};
const std::vector<std::string> SweepB{
    "sweep", "--seed", "22", "--chronons", "100", "--runs", "2", "fish-breed=3..4", "starve=2..4"};

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The shards every case draws on, made once: a0 … a3 the four shards of sweep A, b2 a shard of
// sweep B, half0 the first of two shards of sweep A, whole.csv sweep A on one machine.
class Prepared {
public:
  static const Prepared& Get() {
    static const Prepared prepared;
    return prepared;
  }
  std::string File(const std::string& name) const { return Directory.File(name); }
  std::string Text(const std::string& name) const { return ReadFile(File(name)); }

private:
  Prepared() {
    Make(With(SweepA, {"--jobs", "2", "--csv", File("whole.csv")}));
    for (const char* k : {"0", "1", "2", "3"})
      Make(With(SweepA, {"--jobs", "1", "--shard", std::string(k) + "/4", "--csv",
                         File(std::string("a").append(k).append(".csv"))}));
    Make(With(SweepB, {"--jobs", "1", "--shard", "2/4", "--csv", File("b2.csv")}));
    Make(With(SweepA, {"--jobs", "1", "--shard", "0/2", "--csv", File("half0.csv")}));
  }
  static void Make(const std::vector<std::string>& arguments) {
    const TBatchResult result = RunBatch(arguments);
    if (result.ExitCode != 0) throw std::runtime_error("cannot make a shard: " + result.Err);
  }
  TScratchDirectory Directory;
};

// The shards a case merges, laid out in its own directory; returns their paths.
using TShardSet = std::function<std::vector<std::string>(const TScratchDirectory&)>;

// Copies of the prepared files, with what edit makes of the last one.
TShardSet Copies(std::vector<std::string> names,
                 std::function<std::string(std::string)> edit = nullptr) {
  return [names, edit](const TScratchDirectory& dir) {
    std::vector<std::string> paths;
    for (std::size_t k = 0; k < names.size(); ++k) {
      std::string text = Prepared::Get().Text(names[k]);
      if (edit && k + 1 == names.size()) text = edit(text);
      paths.push_back(dir.File(names[k]));
      Write(paths.back(), text);
    }
    return paths;
  };
}

struct TMergeCase {
  const char* Name;
  TShardSet Shards;
  int ExitCode;
  // Parts of standard error, in order ("DIR" stands for the case's directory); none: it stays
  // empty.
  std::vector<std::string> Messages;
};

void PrintTo(const TMergeCase& merge, std::ostream* out) { *out << merge.Name; }

// The message with each "DIR/" replaced by the directory.
std::string InDirectory(std::string message, const TScratchDirectory& dir) {
  for (std::size_t at; (at = message.find("DIR/")) != std::string::npos;)
    message.replace(at, 4, dir.File(""));
  return message;
}

// The line that begins at the index-th line end.
std::size_t LineStart(const std::string& text, int index) {
  std::size_t at = 0;
  for (int k = 0; k < index; ++k) at = text.find('\n', at) + 1;
  return at;
}

std::string CutInTheLastLine(std::string text) { return text.substr(0, text.size() - 7); }
std::string WithoutTheLastLine(std::string text) {
  text.pop_back();
  return text.substr(0, text.rfind('\n') + 1);
}
std::string WithTheFirstRunAgain(std::string text) {
  const std::size_t start = LineStart(text, 2);
  return text + text.substr(start, LineStart(text, 3) - start);
}
// The first run's seed, its ninth cell, with another first digit.
std::string WithAnotherSeed(std::string text) {
  std::size_t seed = LineStart(text, 2);
  for (int cell = 0; cell < 8; ++cell) seed = text.find(',', seed) + 1;
  text[seed] = text[seed] == '1' ? '2' : '1';
  return text;
}
// The first run's line with one cell (counted from 0, run_index being cell 0) replaced.
std::function<std::string(std::string)> WithCell(int cell, std::string value) {
  return [cell, value](std::string text) {
    std::size_t start = LineStart(text, 2);
    for (int k = 0; k < cell; ++k) start = text.find(',', start) + 1;
    const std::size_t end = text.find_first_of(",\n", start);
    return text.replace(start, end - start, value);
  };
}
// Both edits, the first one first.
std::function<std::string(std::string)> Both(std::function<std::string(std::string)> first,
                                             std::function<std::string(std::string)> second) {
  return [first, second](std::string text) { return second(first(text)); };
}
// The shard line claiming another version, with the fingerprint that version gives.
std::string WithAnotherVersion(std::string text) {
  const std::string line = text.substr(0, text.find('\n'));
  std::optional<TShardLine> head = ParseShardLine(line);
  head->Version = "2.0";
  head->Fingerprint = SweepFingerprint(head->Version, head->Arguments);
  return ShardLineText(*head) + text.substr(line.size() + 1);
}
std::string WithWindowsLineEnds(std::string text) {
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
    text.insert(at, 1, '\r');
  return text;
}
std::string WithAnotherSweepNamed(std::string text) {
  const std::size_t seed = text.find("--seed 21");
  return text.replace(seed, 9, "--seed 23");
}

const std::vector<TMergeCase> MergeCases{
    {"Complete", Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}), 0, {}},
    {"CompleteInAnyOrder", Copies({"a3.csv", "a1.csv", "a0.csv", "a2.csv"}), 0, {}},
    {"OneShardMissing",
     Copies({"a0.csv", "a1.csv", "a3.csv"}),
     1,
     {"nerim-batch: merge: 3 of 12 runs are missing, so nothing was written",
      "nerim-batch: merge: shard 2/4 (no file): all its 3 runs: 2, 6, 10\n",
      "--seed 21 --chronons 100 --runs 2 fish-breed=3..4 starve=2..4 --shard K/N"}},
    {"TwoShardsMissing",
     Copies({"a2.csv", "a1.csv"}),
     1,
     {"6 of 12 runs are missing", "shard 0/4 (no file): all its 3 runs: 0, 4, 8\n",
      "shard 3/4 (no file): all its 3 runs: 3, 7, 11\n"}},
    {"ShardCutAtTheEndOfARow",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithoutTheLastLine),
     1,
     {"1 of 12 runs are missing", "shard 3/4 (DIR/a3.csv): 1 of its 3 runs: 11\n"}},
    {"ShardCutInTheMiddleOfARow",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, CutInTheLastLine),
     2,
     {"nerim-batch: merge: DIR/a3.csv was cut off in the middle of line 5: the file is "
      "incomplete; run shard 3/4 again"}},
    {"RunRepeated",
     Copies({"a0.csv", "a2.csv", "a3.csv", "a1.csv"}, WithTheFirstRunAgain),
     2,
     {"nerim-batch: merge: run 1 is given twice: in DIR/a1.csv line 3 and in DIR/a1.csv line 6"}},
    {"ShardGivenTwice",
     [](const TScratchDirectory& dir) {
       std::vector<std::string> paths = Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"})(dir);
       fs::copy_file(dir.File("a1.csv"), dir.File("a1-again.csv"));
       paths.push_back(dir.File("a1-again.csv"));
       return paths;
     },
     2,
     {"nerim-batch: merge: DIR/a1-again.csv and DIR/a1.csv are both shard 1/4; give each "
      "shard once"}},
    {"TwoSweepsMixed",
     Copies({"a0.csv", "a1.csv", "b2.csv", "a3.csv"}),
     2,
     {"nerim-batch: merge: DIR/b2.csv is a shard of another sweep than DIR/a0.csv",
      "DIR/a0.csv: sweep ", " sweep --seed 21 --chronons 100", "DIR/b2.csv: sweep ",
      " sweep --seed 22 --chronons 100"}},
    {"TwoSplitsMixed",
     Copies({"a1.csv", "a3.csv", "half0.csv"}),
     2,
     {"DIR/half0.csv is shard 0/2 but DIR/a1.csv is shard 1/4; the shards of one merge come "
      "from one split into N"}},
    {"AWholeSweepIsNoShard",
     Copies({"a0.csv", "whole.csv"}),
     2,
     {"DIR/whole.csv is not a shard of a sweep: its first line is not"}},
    {"RowOfAnotherSeed",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithAnotherSeed),
     2,
     {"DIR/a3.csv line 3 is damaged: it is not a line of run 3 of the sweep"}},
    {"FirstLineEdited",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithAnotherSweepNamed),
     2,
     {"DIR/a3.csv is damaged: its fingerprint"}},
    {"MinNoNumber",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(11, "abc")),
     2,
     {"nerim-batch: merge: DIR/a3.csv line 3 column 12 (fish_min): 'abc' is not a whole number "
      "from 0 to 5184; a sweep writes no such cell"}},
    {"MinAFormula",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(11, "=cmd|calc")),
     2,
     {"DIR/a3.csv line 3 column 12 (fish_min): '=cmd|calc' is not a whole number"}},
    {"MinEmpty",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(11, "")),
     2,
     {"DIR/a3.csv line 3 column 12 (fish_min): '' is not a whole number"}},
    {"MinNegative",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(11, "-5")),
     2,
     {"DIR/a3.csv line 3 column 12 (fish_min): '-5' is not a whole number"}},
    {"MinInExponentForm",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(11, "1e9")),
     2,
     {"DIR/a3.csv line 3 column 12 (fish_min): '1e9' is not a whole number"}},
    {"MinWithLeadingZero",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(14, "0155")),
     2,
     {"DIR/a3.csv line 3 column 15 (sharks_min): '0155' is not a whole number"}},
    {"MinAboveMax",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(13, "1")),
     2,
     {"DIR/a3.csv line 3 column 12 (fish_min): the least count is above the greatest"}},
    {"MeanOutsideTheRange",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(12, "5000.00")),
     2,
     {"DIR/a3.csv line 3 column 13 (fish_mean): '5000.00' is not between the least and the "
      "greatest count"}},
    {"MeanWithOneDecimal",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(15, "300.5")),
     2,
     {"DIR/a3.csv line 3 column 16 (sharks_mean): '300.5' is not a mean with two decimals"}},
    {"ExtinctionBeyondTheRun",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(9, "101")),
     2,
     {"DIR/a3.csv line 3 column 10 (fish_extinct): '101' is not a whole number from 1 to 100"}},
    {"ExtinctionWithoutAZero",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(10, "50")),
     2,
     {"DIR/a3.csv line 3 column 15 (sharks_min): not 0, although the population died out"}},
    {"PeriodNoNumber",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(17, "x")),
     2,
     {"DIR/a3.csv line 3 column 18 (fish_period): 'x' is not a whole number from 2 to 49"}},
    {"PeriodOfHalfTheRun",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(17, "50")),
     2,
     {"DIR/a3.csv line 3 column 18 (fish_period): '50' is not a whole number from 2 to 49"}},
    {"PeriodOfOne",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(17, "1")),
     2,
     {"DIR/a3.csv line 3 column 18 (fish_period): '1' is not a whole number from 2 to 49"}},
    // The period is taken before the first extinction, here at chronon 60.
    {"PeriodBeyondHalfTheCurveBeforeAnExtinction",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, Both(WithCell(10, "60"), WithCell(14, "0"))),
     2,
     {"DIR/a3.csv line 3 column 18 (fish_period): '35' is not a whole number from 2 to 28"}},
    {"RunIndexWithLeadingZero",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithCell(0, "03")),
     2,
     {"nerim-batch: merge: DIR/a3.csv line 3 column 1 (run_index): '03' is not a run's index "
      "as a sweep writes it"}},
    {"ShardsOfAnotherVersion",
     [](const TScratchDirectory& dir) {
       std::vector<std::string> paths;
       for (const char* name : {"a0.csv", "a1.csv", "a2.csv", "a3.csv"})
         paths.push_back(Copies({name}, WithAnotherVersion)(dir).front());
       return paths;
     },
     2,
     {"nerim-batch: merge: DIR/a0.csv line 1: the shard was written by nerim-batch 2.0, and this "
      "is nerim-batch " +
      std::string(BatchVersion) + ", which merges only shards of its own version\n"}},
    {"EmptyFile",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, [](std::string) { return std::string(); }),
     2,
     {"DIR/a3.csv is empty, not a shard of a sweep"}},
    {"WindowsLineEnds",
     Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"}, WithWindowsLineEnds),
     2,
     {"nerim-batch: merge: DIR/a3.csv has Windows line endings (CR LF)"}},
    {"AFolder",
     [](const TScratchDirectory& dir) {
       std::vector<std::string> paths = Copies({"a0.csv"})(dir);
       fs::create_directory(dir.File("folder"));
       paths.push_back(dir.File("folder"));
       return paths;
     },
     2,
     {"nerim-batch: merge: DIR/folder is a folder, not a shard\n"}},
    {"NoSuchFile",
     [](const TScratchDirectory& dir) {
       std::vector<std::string> paths = Copies({"a0.csv"})(dir);
       paths.push_back(dir.File("none.csv"));
       return paths;
     },
     2,
     {"nerim-batch: merge: cannot read DIR/none.csv: No such file or directory"}},
};

class Merge : public testing::TestWithParam<TMergeCase> {};

TEST_P(Merge, WritesTheWholeSweepOrNothing) {
  const TMergeCase& merge = GetParam();
  const TScratchDirectory shards;
  const TScratchDirectory out;
  const std::string target = out.File("merged.csv");
  Write(target, "old\n");
  const TBatchResult result = RunBatch(With({"merge", "--csv", target}, merge.Shards(shards)));
  EXPECT_EQ(result.ExitCode, merge.ExitCode) << result.Err;
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(out.Entries(), std::vector<std::string>{"merged.csv"});
  if (merge.ExitCode == 0) {
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(ReadFile(target), Prepared::Get().Text("whole.csv"));
    return;
  }
  EXPECT_EQ(ReadFile(target), "old\n");
  std::size_t from = 0;
  for (const std::string& text : merge.Messages) {
    const std::string message = InDirectory(text, shards);
    const std::size_t at = result.Err.find(message, from);
    EXPECT_NE(at, std::string::npos) << "expected: " << message << "\nin:\n" << result.Err;
    if (at != std::string::npos) from = at + message.size();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Merge, testing::ValuesIn(MergeCases),
                         [](const testing::TestParamInfo<TMergeCase>& info) {
                           return std::string(info.param.Name);
                         });

// A file with an endless line, or one far longer than any shard's, is refused after its first
// few kilobytes: the memory stays what a small merge needs, even under a tight limit.
class EndlessLine : public testing::TestWithParam<const char*> {};

TEST_P(EndlessLine, IsRefusedWithoutReadingItIntoMemory) {
  const TScratchDirectory shards;
  std::vector<std::string> paths = Copies({"a0.csv", "a1.csv", "a2.csv"})(shards);
  std::string endless = GetParam();
  if (endless.empty()) {
    // Sparse: 300 MB of zero bytes without a line end, on no disk.
    endless = shards.File("huge.csv");
    std::ofstream(endless).close();
    fs::resize_file(endless, 300'000'000);
  }
  paths.push_back(endless);
  const TBatchResult result =
      RunBatch({.Arguments = With({"merge"}, paths), .AddressSpace = 512L << 20});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Err, "nerim-batch: merge: " + endless +
                            " line 1 is longer than 4096 bytes, so the file is not a shard\n");
  EXPECT_EQ(result.Out, "");
  EXPECT_LT(result.PeakKilobytes, 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Table, EndlessLine, testing::Values("/dev/zero", ""));

// Files whose first two lines are a shard's, followed by many long lines that are no runs', are
// refused at their first such line: the merge reads no further, and its memory stays what a
// small merge needs, whatever the files' size and count.
TEST(MergeOfLargeFiles, IsRefusedAtTheFirstBadLineInLittleMemory) {
  const TScratchDirectory shards;
  const std::string longLine = std::string(3999, 'x') + "\n";
  std::vector<std::string> paths;
  for (const char* k : {"0", "1", "2", "3"}) {
    const std::string shard = Prepared::Get().Text(std::string("a").append(k).append(".csv"));
    paths.push_back(shards.File(std::string("big").append(k).append(".csv")));
    std::ofstream out(paths.back(), std::ios::binary);
    out << shard.substr(0, LineStart(shard, 2));
    for (int line = 0; line < 10'000; ++line) out << longLine;
  }
  const TBatchResult result =
      RunBatch({.Arguments = With({"merge"}, paths), .AddressSpace = 512L << 20});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Err,
            "nerim-batch: merge: " + paths[0] + " line 3 does not begin with a run's index\n");
  EXPECT_LT(result.PeakKilobytes, 64 * 1024);
}

// Standard output, as for the other commands, when --csv is not given.
TEST(MergeCommand, WritesToStandardOutputWithoutCsv) {
  const TScratchDirectory shards;
  const TBatchResult result =
      RunBatch(With({"merge"}, Copies({"a0.csv", "a1.csv", "a2.csv", "a3.csv"})(shards)));
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Out, Prepared::Get().Text("whole.csv"));
}

// The shard that was missing, run later on its own, completes the sweep.
TEST(MergeCommand, TheMissingShardRunAgainCompletesTheSweep) {
  const TScratchDirectory shards;
  std::vector<std::string> paths = Copies({"a0.csv", "a1.csv", "a3.csv"})(shards);
  ASSERT_EQ(RunBatch(With({"merge", "--csv", shards.File("m.csv")}, paths)).ExitCode, 1);
  const TBatchResult again =
      RunBatch(With(SweepA, {"--shard", "2/4", "--csv", shards.File("a2-again.csv")}));
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  paths.push_back(shards.File("a2-again.csv"));
  const TBatchResult merged = RunBatch(With({"merge", "--csv", shards.File("m.csv")}, paths));
  ASSERT_EQ(merged.ExitCode, 0) << merged.Err;
  EXPECT_EQ(ReadFile(shards.File("m.csv")), Prepared::Get().Text("whole.csv"));
}

} // namespace
