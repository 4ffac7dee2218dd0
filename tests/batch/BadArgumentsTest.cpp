// Every bad argument ends the program with exit code 2 and a message that begins with the
// argument at fault, before any file is written.
#include "BatchProcess.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Named is the start of the message after "nerim-batch: ". Where it ends in a line end, it fixes
// the whole first line; otherwise the wording after it is left open.
struct TBadCase {
  std::vector<std::string> Arguments; // "DIR" stands for a scratch directory
  std::string Named;
};

// GoogleTest calls this to show a failing case as its command line. It prints "DIR" as written,
// before a directory is put in.
void PrintTo(const TBadCase& bad, std::ostream* out) {
  for (const std::string& argument : bad.Arguments) *out << argument << ' ';
}

// Both bases are complete command lines, so a case built on one of them has only its own change to
// blame. They also name a CSV file, so that a file written too early would show up in the scratch
// directory.
const std::vector<std::string> Run{"run", "--seed", "1", "--chronons", "5", "--csv", "DIR/out.csv"};
const std::vector<std::string> Sweep{"sweep",  "--seed", "1",     "--chronons", "5",
                                     "--runs", "1",      "--csv", "DIR/out.csv"};

// base with more in it: an option base has already takes the new value, so that the case tests
// the value and not the repetition; anything else is appended.
std::vector<std::string> Replacing(std::vector<std::string> base,
                                   const std::vector<std::string>& more) {
  // Run with {"--seed", "x"}: "--seed" is found, its "1" becomes "x", and k steps past the value,
  // so nothing is appended. With {"--plot"} nothing is found and the word goes to the end, where
  // no value follows it.
  for (std::size_t k = 0; k < more.size(); ++k) {
    const auto given = std::ranges::find(base, more[k]);
    // All three conditions are needed: the word is in base, base has something after it, and more
    // has a value for it. In {"--fish-breed", "1"} the "1" equals the seed's value in Run; being
    // the last of more, it fails the third test and is appended as it should be.
    if (given != base.end() && given + 1 != base.end() && k + 1 < more.size())
      *(given + 1) = more[++k];
    else
      base.push_back(more[k]);
  }
  return base;
}

// The run command changed by more. An option that only sweep takes, such as "--runs", is not in
// the base and so is appended, and run must then refuse it.
TBadCase RunWith(std::vector<std::string> more, std::string named) {
  return {Replacing(Run, more), named};
}

// The same for sweep. Ranges such as "starve=5..3" are single words that the base lacks, so they
// land at the end, in the order given.
TBadCase SweepWith(std::vector<std::string> more, std::string named) {
  return {Replacing(Sweep, more), named};
}

// The option once more, after the base gave it already.
TBadCase Repeated(const std::vector<std::string>& base, std::vector<std::string> again) {
  std::vector<std::string> arguments = base;
  arguments.insert(arguments.end(), again.begin(), again.end());
  // The message names the first word of again, so that must be the repeated option. For an option
  // the base lacks, again has to hold it twice, as in {"--size", "16", "--size", "16"}.
  return {arguments, again.front() + " is given twice; give each option once\n"};
}

class BadArgument : public testing::TestWithParam<TBadCase> {};

TEST_P(BadArgument, ExitsWithCode2NamingItAndLeavesNoFile) {
  const TScratchDirectory directory;
  // File("") ends in a slash, so "DIR/out.csv" gets two in a row, which the system reads as one.
  // The directory is put in here because the table is built before any scratch directory exists.
  const TBatchResult result = RunBatch(InDirectory(GetParam().Arguments, directory.File("")));
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(result.Err.starts_with("nerim-batch: " + GetParam().Named)) << result.Err;
  // The usage must follow on standard error while standard output stays empty, so a caller that
  // pipes the CSV never receives an error text as data.
  EXPECT_NE(result.Err.find("usage:"), std::string::npos);
  EXPECT_EQ(result.Out, "");
  // An empty directory shows that the arguments were checked before an output file was opened.
  EXPECT_TRUE(directory.Entries().empty());
}

// Many values lie just outside a limit: 0 and 4097 for the size, 0 and 256 for starve, and
// 18446744073709551616, which is 2 to the 64th, for the seed. The limit of 1000000 runs applies to
// the product: 255 starve values times 10000 fish shares make 2550000, and the message names the
// range that crosses it. 1000 runs times 4096 sizes make 4096000. Cases that need an option
// missing or out of place spell out the whole command line instead of using a base.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArgument,
    testing::Values(
        TBadCase{{}, "a command is needed"}, TBadCase{{"walk"}, "walk:"},
        RunWith({"--bogus"}, "--bogus:"), RunWith({"extra"}, "extra:"),
        TBadCase{{"run", "--seed"}, "--seed needs a number\n"},
        TBadCase{{"run", "--chronons", "5"}, "--seed:"},
        TBadCase{{"run", "--seed", "1"}, "--chronons:"},
        TBadCase{{"run", "--seed", "1", "--chronons"}, "--chronons needs a number\n"},
        TBadCase{{"run", "--seed", "1", "--chronons", "5", "--csv", "--variant2"},
                 "--csv needs a file name\n"},
        RunWith({"--seed", "x"}, "--seed:"), RunWith({"--seed", "-1"}, "--seed:"),
        RunWith({"--seed", "18446744073709551616"}, "--seed:"),
        RunWith({"--chronons", "0"}, "--chronons:"), RunWith({"--chronons", "2.5"}, "--chronons:"),
        RunWith({"--chronons", "100000001"}, "--chronons:"),
        RunWith({"--chronons", "99999999999"}, "--chronons:"),
        RunWith({"--fish-share", "0"}, "--fish-share:"),
        RunWith({"--fish-share", "many"}, "--fish-share:"),
        RunWith({"--shark-share", "-3"}, "--shark-share:"),
        RunWith({"--fish-breed", "1"}, "--fish-breed:"),
        RunWith({"--shark-breed", "1"}, "--shark-breed:"), RunWith({"--starve", "0"}, "--starve:"),
        RunWith({"--starve", "256"}, "--starve:"), RunWith({"--size", "0"}, "--size:"),
        RunWith({"--size", "4097"}, "--size:"), RunWith({"--size", "big"}, "--size:"),
        RunWith({"--plot"}, "--plot needs a file name\n"), RunWith({"--csv", ""}, "--csv:"),
        RunWith({"--plot", "DIR/out.csv"}, "--plot:"), RunWith({"--runs", "2"}, "--runs:"),
        SweepWith({"--runs", "0"}, "--runs:"), SweepWith({"--jobs", "0"}, "--jobs:"),
        SweepWith({"--jobs"}, "--jobs needs a number\n"),
        SweepWith({"colour=1..2"}, "colour=1..2:"), SweepWith({"starve=5..3"}, "starve=5..3:"),
        SweepWith({"starve=1..3:0"}, "starve=1..3:0:"), SweepWith({"starve=0..3"}, "starve=0..3:"),
        SweepWith({"starve=1..300"}, "starve=1..300:"),
        SweepWith({"fish-breed=1..4"}, "fish-breed=1..4:"),
        SweepWith({"starve=1-3"}, "starve=1-3:"),
        SweepWith({"starve=1..3", "starve=2..4"}, "starve=2..4:"),
        SweepWith({"fish-share=1..2000000"},
                  "fish-share=1..2000000: with --runs 1, the sweep would need more than 1000000 "
                  "runs\n"),
        SweepWith({"--size", "0"}, "--size: '0' is out of range 1..4096\n"),
        SweepWith({"--size", "4097"}, "--size: '4097' is out of range 1..4096\n"),
        SweepWith({"--size", "-5"}, "--size: '-5' is out of range 1..4096\n"),
        SweepWith({"--size", "wide"}, "--size: 'wide' is not a whole number\n"),
        SweepWith({"--size"}, "--size needs a number\n"),
        SweepWith({"size=0..16"}, "size=0..16: '0' is out of range 1..4096\n"),
        SweepWith({"size=16..4097"}, "size=16..4097: '4097' is out of range 1..4096\n"),
        SweepWith({"size=256..16"}, "size=256..16: FROM is above TO\n"),
        SweepWith({"size=16..256:0"}, "size=16..256:0: '0' is out of range 1..4096\n"),
        SweepWith({"size=16"}, "size=16: expected FROM..TO or FROM..TO:STEP\n"),
        SweepWith({"size=16..32", "size=64..128"}, "size=64..128: that setting is swept twice\n"),
        SweepWith({"--size", "20", "size=16..32"},
                  "size=16..32: --size gives the size already; give it or sweep it, not both\n"),
        SweepWith({"--runs", "1000", "size=1..4096"},
                  "size=1..4096: with --runs 1000, the sweep would need more than 1000000 runs\n"),
        Repeated(Sweep, {"--size", "16", "--size", "16"}),
        SweepWith({"--plot", "x.png"}, "--plot:"),
        SweepWith({"--stop-on-extinction"}, "--stop-on-extinction:"),
        TBadCase{{"sweep", "--seed", "1", "--chronons", "5"}, "--runs:"},
        TBadCase{{"--seed", "1", "run", "--chronons", "5"}, "--seed:"},
        Repeated(Run, {"--seed", "2"}), Repeated(Run, {"--chronons", "5"}),
        Repeated(Run, {"--csv", "DIR/other.csv"}), Repeated(Run, {"--variant2", "--variant2"}),
        Repeated(Run, {"--starve", "2", "--starve", "2"}), Repeated(Sweep, {"--runs", "1"}),
        Repeated(Sweep, {"--jobs", "1", "--jobs", "2"}), SweepWith({"--shard", "x"}, "--shard:"),
        SweepWith({"--shard"}, "--shard needs K/N, auto or auto/N\n"),
        SweepWith({"--shard", "3/3"}, "--shard:"), RunWith({"--shard", "0/1"}, "--shard:"),
        Repeated(Sweep, {"--shard", "0/1", "--shard", "0/1"}),
        TBadCase{{"run", "--", "--seed", "1", "--chronons", "5"},
                 "--seed: comes after --, which ends the options, and run takes no other "
                 "arguments; put the option before --\n"},
        TBadCase{{"sweep", "--seed", "1", "--chronons", "5", "--runs", "1", "starve=1..255",
                  "fish-share=1..10000"},
                 "fish-share=1..10000: with --runs 1 and the ranges before it, the sweep would "
                 "need more than 1000000 runs\n"},
        TBadCase{{"merge"}, "merge: at least one shard file is needed"},
        TBadCase{{"merge", "--csv"}, "--csv needs a file name\n"},
        TBadCase{{"merge", "--csv", "", "DIR/a.csv"}, "--csv:"},
        TBadCase{{"merge", "--bogus", "DIR/a.csv"}, "--bogus:"},
        TBadCase{{"merge", "--seed", "1", "DIR/a.csv"}, "--seed:"},
        TBadCase{{"merge", "DIR/a.csv", "--variant2"}, "--variant2:"},
        TBadCase{{"merge", "-"}, "-: a shard is read from a file"},
        TBadCase{{"merge", "--csv", "DIR/a.csv", "DIR/b.csv", "DIR/a.csv"},
                 "--csv: names the shard"},
        TBadCase{{"merge", "--csv", "DIR/m.csv", "--csv", "DIR/n.csv", "DIR/a.csv"},
                 "--csv is given twice; give each option once\n"}));

// A command line that asks for information, with the start of the expected answer.
struct TInformationCase {
  std::vector<std::string> Arguments;
  std::string Begins; // what standard output begins with
};

// Shows a failing case as its command line, as for the bad arguments.
void PrintTo(const TInformationCase& information, std::ostream* out) {
  for (const std::string& argument : information.Arguments) *out << argument << ' ';
}

class Information : public testing::TestWithParam<TInformationCase> {};

// Asked for, the usage is no error: it goes to standard output with exit code 0.
TEST_P(Information, GoesToStandardOutputWithExitCode0) {
  const TScratchDirectory directory;
  const TBatchResult result = RunBatch(InDirectory(GetParam().Arguments, directory.File("")));
  EXPECT_EQ(result.ExitCode, 0);
  // Only the beginning is compared, so the rest of the usage may change freely, and "nerim-batch
  // 1." holds for every version that starts with 1.
  EXPECT_TRUE(result.Out.starts_with(GetParam().Begins)) << result.Out;
  EXPECT_EQ(result.Err, "");
  EXPECT_TRUE(directory.Entries().empty());
}

// "run --help" and "sweep -h" lack the seed and other required options. They must still succeed,
// so help has to win over the check for missing options.
INSTANTIATE_TEST_SUITE_P(
    Table, Information,
    testing::Values(TInformationCase{{"--help"}, "usage: nerim-batch run"},
                    TInformationCase{{"-h"}, "usage: nerim-batch run"},
                    TInformationCase{{"run", "--help"}, "usage: nerim-batch run"},
                    TInformationCase{{"sweep", "-h"}, "usage: nerim-batch run"},
                    TInformationCase{{"--version"}, "nerim-batch 1."}));

} // namespace
