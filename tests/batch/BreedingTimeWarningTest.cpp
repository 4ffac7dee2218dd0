// Breeding times above 255 are taken as the window takes them (its counters hold 8 bits, so they
// never reach such a time), and nerim-batch says what they do, on standard error, once per
// setting; the table is the one it writes without the warning.
#include "BatchProcess.h"

#include <gtest/gtest.h>

namespace {

struct TWarningCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Err; // all of standard error
};

void PrintTo(const TWarningCase& warning, std::ostream* out) { *out << warning.Name; }

const std::string FishLost = ", which the window's 8-bit breeding counters never reach: no fish "
                             "ever breeds, and each fish is lost once its counter passes 255\n";
const std::string SharkLost = ", which the window's 8-bit breeding counters never reach: no "
                              "shark ever breeds, and each shark is lost once its counter passes "
                              "255\n";

const std::vector<std::string> Run{"run", "--seed", "2", "--chronons", "40", "--size", "20"};
const std::vector<std::string> Sweep{"sweep",  "--seed", "2",      "--chronons", "40",
                                     "--runs", "1",      "--size", "20"};

class BreedingTime : public testing::TestWithParam<TWarningCase> {};

TEST_P(BreedingTime, AboveTheCountersIsTakenWithAWarning) {
  const TWarningCase& warning = GetParam();
  const TBatchResult result = RunBatch(warning.Arguments);
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, warning.Err);
  EXPECT_TRUE(result.Out.starts_with(warning.Arguments[0] == "run" ? "chronon,fish,sharks\n1,"
                                                                   : "fish_share,"))
      << result.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BreedingTime,
    testing::Values(
        TWarningCase{"FishAt255", With(Run, {"--fish-breed", "255"}), ""},
        TWarningCase{"FishAt257", With(Run, {"--fish-breed", "257"}),
                     "nerim-batch: warning: --fish-breed 257 is above 255" + FishLost},
        TWarningCase{"BothAbove", With(Run, {"--shark-breed", "256", "--fish-breed", "1000"}),
                     "nerim-batch: warning: --fish-breed 1000 is above 255" + FishLost +
                         "nerim-batch: warning: --shark-breed 256 is above 255" + SharkLost},
        TWarningCase{"SweptUpTo255", With(Sweep, {"shark-breed=250..256:5"}), ""},
        TWarningCase{"SweptAbove", With(Sweep, {"shark-breed=250..260:5"}),
                     "nerim-batch: warning: shark-breed=250..260:5 goes above 255" + SharkLost}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
