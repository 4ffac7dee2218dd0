// The dominant period on curves whose period is known.
#include "Period.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

// Evenly spread over -amplitude..amplitude, from a fixed linear congruential sequence.
std::vector<double> Jitter(std::size_t length, double amplitude) {
  std::vector<double> jitter;
  std::uint32_t state = 12345;
  for (std::size_t t = 0; t < length; ++t) {
    state = state * 1664525u + 1013904223u;
    jitter.push_back(amplitude * (static_cast<double>(state >> 8) / (1 << 24) * 2 - 1));
  }
  return jitter;
}

// A population swinging around 2000 with the given period.
std::vector<std::int32_t> Wave(std::int32_t period, std::size_t length, double noise = 0) {
  const std::vector<double> jitter = Jitter(length, noise);
  std::vector<std::int32_t> curve;
  for (std::size_t t = 0; t < length; ++t) {
    const double phase = 2 * std::numbers::pi * static_cast<double>(t) / period;
    curve.push_back(
        static_cast<std::int32_t>(std::lround(2000 + 1000 * std::sin(phase) + jitter[t])));
  }
  return curve;
}

struct TWaveCase {
  std::int32_t Period;
  std::size_t Length;
  double Noise;
  std::int32_t Tolerance;
};

void PrintTo(const TWaveCase& wave, std::ostream* out) {
  *out << "period " << wave.Period << ", length " << wave.Length << ", noise " << wave.Noise;
}

class KnownPeriod : public testing::TestWithParam<TWaveCase> {};

TEST_P(KnownPeriod, IsFound) {
  const TWaveCase wave = GetParam();
  const std::optional<std::int32_t> period =
      DominantPeriod(Wave(wave.Period, wave.Length, wave.Noise));
  ASSERT_TRUE(period.has_value());
  EXPECT_NEAR(*period, wave.Period, wave.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Waves, KnownPeriod,
                         testing::Values(TWaveCase{12, 600, 0, 0}, TWaveCase{37, 1500, 0, 0},
                                         TWaveCase{150, 9000, 0, 0}, TWaveCase{45, 2000, 600, 1},
                                         TWaveCase{80, 400, 300, 2}));

std::vector<std::int32_t> Constant() { return std::vector<std::int32_t>(500, 2592); }

std::vector<std::int32_t> Ramp() {
  std::vector<std::int32_t> curve;
  for (std::int32_t t = 0; t < 500; ++t) curve.push_back(100 + 7 * t);
  return curve;
}

std::vector<std::int32_t> NoiseOnly() {
  std::vector<std::int32_t> curve;
  for (const double value : Jitter(3000, 500)) curve.push_back(std::lround(2000 + value));
  return curve;
}

TEST(DominantPeriod, AFlatCurveHasNone) { EXPECT_FALSE(DominantPeriod(Constant())); }
TEST(DominantPeriod, ARampHasNone) { EXPECT_FALSE(DominantPeriod(Ramp())); }
TEST(DominantPeriod, PureNoiseHasNone) { EXPECT_FALSE(DominantPeriod(NoiseOnly())); }
TEST(DominantPeriod, AnEmptyCurveHasNone) { EXPECT_FALSE(DominantPeriod({})); }

// The lobe of the first full cycle ends a quarter period after it, and must end within half the
// curve: a period is found only in a curve at least two and a half periods long.
TEST(DominantPeriod, NeedsTwoAndAHalfCycles) {
  EXPECT_FALSE(DominantPeriod(Wave(100, 180)));
  EXPECT_TRUE(DominantPeriod(Wave(100, 300)));
}

} // namespace
