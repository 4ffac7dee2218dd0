/*
 * Checks random numbers at three levels: the raw pcg32 generator, the bounded draw that turns its
 * words into a range, and the source each ocean owns. Expected values are known words, hand-picked
 * words, or the output of a second generator started with the same seed and stream. In that last
 * case both sides must draw in step, since one extra word on either side shifts what follows. A
 * scripted source stays installed as long as its TScriptedRandom object lives; afterwards the
 * source's own generator carries on.
 */
#include "Random.h"

#include "Pcg32.h"
#include "ScriptedRandom.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace {
// The first outputs of the reference pcg32 demo, seeded with 42 on stream 54.
TEST(Pcg32, ReproducesTheReferenceSequence) {
  TPcg32 generator(42, 54);
  for (const std::uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(generator.Next(), expected);
  }
}

TEST(Pcg32, StreamsAndSeedsGiveDifferentSequences) {
  TPcg32 reference(42, 54);
  TPcg32 otherStream(42, 55);
  TPcg32 otherSeed(43, 54);
  const std::uint32_t first = reference.Next();
  EXPECT_NE(otherStream.Next(), first);
  EXPECT_NE(otherSeed.Next(), first);
}

// The branch-free draw of the chronon is the plain bounded draw, word for word, also where words
// are rejected (half of them for a bound just above 2^31); the bound 0 draws nothing.
TEST(Pcg32, BelowUnlessZeroDrawsAsBelowDoesAndNothingForTheBoundZero) {
  TPcg32 branchFree(7, 54);
  TPcg32 plain(7, 54);
  for (int draw = 0; draw < 2000; ++draw) {
    for (const std::uint32_t bound : {0u, 1u, 3u, 4u, 6u, 0x80000001u, 0xfffffffeu}) {
      const std::uint32_t expected = bound == 0 ? 0 : plain.Below(bound);
      ASSERT_EQ(branchFree.BelowUnlessZero(bound), expected) << "bound " << bound;
    }
  }
  // The two generators are not realigned between draws, so a word too many or too few anywhere in
  // the 12000 non-zero draws would also show here.
  EXPECT_EQ(branchFree.Next(), plain.Next());
}

struct TBoundedCase {
  std::uint32_t Bound;
  std::vector<std::uint32_t> Words;
  std::uint32_t Expected;
  std::size_t WordsUsed;
};

class BoundedDrawCase : public testing::TestWithParam<TBoundedCase> {};

// The result is the high half of word times bound. For bound 6 the word 0x80000000 gives 3 * 2^32
// with a low half of 0, which is rejected as below 4; 0x80000001 then gives a low half of 6, is
// accepted, and yields 3 after two words.
TEST_P(BoundedDrawCase, TakesTheHighWordAndRejectsBiasedLowWords) {
  const TBoundedCase& draw = GetParam();
  std::size_t used = 0;
  // Using at() makes a draw that asks for more words than the case lists throw, which fails the
  // test instead of reading past the vector.
  const std::uint32_t result = BoundedDraw(draw.Bound, [&] { return draw.Words.at(used++); });
  EXPECT_EQ(result, draw.Expected);
  EXPECT_EQ(used, draw.WordsUsed);
}

// A low word below 2^32 mod bound is rejected: for bound 3 only 0, for bound 6 the words 0..3,
// for bound 2^31 + 1 the words below 2^31 - 1; a low word equal to the bound is accepted.
INSTANTIATE_TEST_SUITE_P(
    Lemire, BoundedDrawCase,
    testing::Values(TBoundedCase{1, {0xffffffffu}, 0, 1}, TBoundedCase{6, {0xffffffffu}, 5, 1},
                    TBoundedCase{6, {0x80000000u, 0x80000001u}, 3, 2}, TBoundedCase{3, {1}, 0, 1},
                    TBoundedCase{3, {0, 0xffffffffu}, 2, 2}, TBoundedCase{0x80000001u, {1}, 0, 1},
                    TBoundedCase{0x80000001u, {2, 0, 0xffffffffu}, 0x80000000u, 3}));

// Each ocean has a random source of its own.
class Random : public testing::Test {
protected:
  TOceanRandom Source;
};

TEST_F(Random, StaysInRangeAndReachesEveryValue) {
  Source.RandSeed(1234);
  for (const std::int32_t bound : {1, 2, 3, 7, 10, 100}) {
    std::set<std::int32_t> seen;
    // For bound 100 the chance that 2000 draws miss a given value is about 0.99^2000, roughly two
    // in a billion, and the fixed seed makes the outcome repeatable.
    for (int draw = 0; draw < 2000; ++draw) {
      const std::int32_t value = Source.Random(bound);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, bound);
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(bound)) << "bound " << bound;
  }
}

std::vector<std::int32_t> DrawsAfterSeed(std::uint64_t seed) {
  // A source local to the call starts fresh, so the result depends on the seed alone and not on
  // earlier draws.
  TOceanRandom Source;
  Source.RandSeed(seed);
  std::vector<std::int32_t> draws;
  for (const std::int32_t bound : {72, 72, 6, 4, 12, 1000000, std::numeric_limits<int>::max()}) {
    draws.push_back(Source.Random(bound));
  }
  return draws;
}

TEST_F(Random, ASeedFixesTheSequence) {
  EXPECT_EQ(DrawsAfterSeed(99), DrawsAfterSeed(99));
  EXPECT_NE(DrawsAfterSeed(99), DrawsAfterSeed(100));
}

TEST_F(Random, RandSeedStartsTheReferenceGenerator) {
  // The sequences agree only if RandSeed starts its generator on stream 54, so the stream number
  // is as much a part of the expectation as the seed.
  TPcg32 reference(42, 54);
  Source.RandSeed(42);
  // The last bound works out to 2147483647, the largest that still fits the signed parameter of
  // Random.
  for (const std::uint32_t bound : {72u, 6u, 3u, 0x80000001u - 2u}) {
    EXPECT_EQ(static_cast<std::uint32_t>(Source.Random(static_cast<std::int32_t>(bound))),
              reference.Below(bound));
  }
}

TEST_F(Random, BoundsBelowOneGiveZeroWithoutADraw) {
  // Nothing is scripted: the installed source is there to record the bounds that reach it, and the
  // empty list shows that none did.
  TScriptedRandom draws(Source);
  for (const std::int32_t n : {0, -1, -72, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(Source.Random(n), 0) << "n = " << n;
  }
  EXPECT_TRUE(draws.Bounds().empty());
}

TEST_F(Random, PassesTheBoundToTheInstalledSource) {
  TScriptedRandom draws(Source);
  draws.Script({5, 2147483646u});
  EXPECT_EQ(Source.Random(6), 5);
  EXPECT_EQ(Source.Random(std::numeric_limits<std::int32_t>::max()), 2147483646);
  EXPECT_EQ(draws.Bounds(), (std::vector<std::uint32_t>{6, 2147483647u}));
}

TEST_F(Random, TheDefaultGeneratorResumesAfterAScriptedSource) {
  Source.RandSeed(7);
  const std::int32_t first = Source.Random(1000);
  const std::int32_t second = Source.Random(1000);
  Source.RandSeed(7);
  EXPECT_EQ(Source.Random(1000), first);
  {
    TScriptedRandom draws(Source);
    // The scripted value is 3, or 4 when the generator's own first value is 3, so the next check
    // can tell the two sources apart.
    draws.Script({first == 3 ? 4u : 3u});
    EXPECT_NE(Source.Random(1000), first);
  }
  // Getting the second value here shows that the scripted draw did not advance the source's own
  // generator.
  EXPECT_EQ(Source.Random(1000), second);
}

TEST_F(Random, SetRandomSourceHandsBackThePreviousSource) {
  TPcg32 one(1, 1);
  TPcg32 two(2, 2);
  EXPECT_EQ(Source.SetRandomSource(&one), nullptr);
  // The copy is made before the draw, so it still stands where the installed generator stands and
  // predicts its next value.
  TPcg32 oneCopy = one;
  EXPECT_EQ(Source.Random(1000), static_cast<std::int32_t>(oneCopy.Below(1000)));
  EXPECT_EQ(Source.SetRandomSource(&two), &one);
  EXPECT_EQ(Source.SetRandomSource(nullptr), &two);
  // Each call returns what the call before it installed, and a null pointer means that nothing is.
  // Ending on null also leaves the fixture without a pointer to the two local generators.
  EXPECT_EQ(Source.SetRandomSource(nullptr), nullptr);
}

// Two oceans' sources draw apart: seeding, drawing from or replacing one leaves the other alone.
TEST_F(Random, EachSourceKeepsItsOwnSequence) {
  TOceanRandom other;
  Source.RandSeed(5);
  other.RandSeed(5);
  const std::int32_t first = Source.Random(1000000);
  Source.RandSeed(6);
  TScriptedRandom draws(Source);
  draws.Script({0});
  EXPECT_EQ(Source.Random(3), 0);
  // Both sources began with seed 5, so this must still be the first value of that sequence despite
  // the reseeding and the script on the other source.
  EXPECT_EQ(other.Random(1000000), first);
  EXPECT_EQ(other.Installed(), nullptr);
}

std::int64_t MillisecondOfDay() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
  // The remainder starts again at 0 at midnight UTC, so a later reading can be smaller than an
  // earlier one.
  return sinceEpoch.count() % (24 * 60 * 60 * 1000);
}

// The seed is the time of day in milliseconds: some millisecond between the readings before and
// after the call must reproduce the generator's sequence.
TEST_F(Random, RandomizeFromClockSeedsWithTheMillisecondOfTheDay) {
  const std::int64_t before = MillisecondOfDay();
  Source.RandomizeFromClock();
  const std::int64_t after = MillisecondOfDay();
  // Four draws from a range of nearly 2^31 make it very unlikely that a wrong candidate seed
  // matches by chance.
  std::array<std::int32_t, 4> drawn{};
  for (std::int32_t& value : drawn) value = Source.Random(std::numeric_limits<std::int32_t>::max());
  bool reproduced = false;
  // Tries the seeds from before to after, both included. The modulo carries the search over
  // midnight, from 86399999 to 0, which a plain less-than test would not survive.
  for (std::int64_t seed = before; !reproduced; seed = (seed + 1) % (24 * 60 * 60 * 1000)) {
    TPcg32 candidate(static_cast<std::uint64_t>(seed), 54);
    reproduced = true;
    for (const std::int32_t value : drawn) {
      reproduced = reproduced && static_cast<std::int32_t>(candidate.Below(
                                     std::numeric_limits<std::int32_t>::max())) == value;
    }
    // Leaving only after the last candidate has been tried ends the search when no seed matches,
    // with reproduced still false.
    if (seed == after) break;
  }
  EXPECT_TRUE(reproduced);
}
} // namespace
