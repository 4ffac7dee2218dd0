// The seeds a start is made from: which texts are seeds, and the sequence "Ausgangssituation"
// walks.
#include "StartSeed.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct TSeedText {
  const char* Text;
  std::optional<std::uint32_t> Seed;
};

class SeedTexts : public testing::TestWithParam<TSeedText> {};

TEST_P(SeedTexts, AreReadAsWholeNumbersFromZeroTo2To32MinusOne) {
  EXPECT_EQ(ParseStartSeed(GetParam().Text), GetParam().Seed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedTexts,
    testing::Values(TSeedText{"0", 0u}, TSeedText{"42", 42u}, TSeedText{" 7 ", 7u},
                    TSeedText{"4294967295", 4294967295u}, TSeedText{"4294967296", std::nullopt},
                    TSeedText{"12345678901234567890", std::nullopt}, TSeedText{"-1", std::nullopt},
                    TSeedText{"+1", std::nullopt}, TSeedText{"x", std::nullopt},
                    TSeedText{"0x10", std::nullopt}, TSeedText{"1 2", std::nullopt},
                    TSeedText{"", std::nullopt}, TSeedText{"1.5", std::nullopt}));

TEST(StartSeedProblem, NamesTheTextAndTheRange) {
  EXPECT_EQ(StartSeedProblem("x"),
            "\"x\" ist kein Startwert: erlaubt ist eine ganze Zahl von 0 bis 4294967295.");
}

// The step is a permutation: a run of successors from any seed never meets a seed twice.
TEST(NextStartSeed, NeverRepeatsASeedWithinAHundredThousandStarts) {
  for (const std::uint32_t first : {0u, 1u, 4294967295u, 20240601u}) {
    std::set<std::uint32_t> seen{first};
    std::uint32_t seed = first;
    for (int start = 0; start < 100000; ++start) {
      seed = NextStartSeed(seed);
      ASSERT_TRUE(seen.insert(seed).second) << "from " << first << " after " << start;
    }
  }
}

} // namespace
