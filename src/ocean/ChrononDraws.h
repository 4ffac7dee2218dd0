// Where the draws of a chronon come from. A run draws from its ocean's generator, which a chronon
// keeps in a copy of its own, free of the virtual call and of memory traffic between draws; a
// test may have installed a source of its own, which is then asked for every draw instead.
// Below(bound) draws; BelowUnlessZero(bound) takes a bound of 0 for a draw that does not happen,
// which yields 0 and takes nothing.
#pragma once

#include "Random.h"

class TGeneratorDraws {
public:
  explicit TGeneratorDraws(const TPcg32Engine& generator) : Generator(generator) {}
  std::uint32_t BelowUnlessZero(std::uint32_t bound) { return Generator.BelowUnlessZero(bound); }
  std::uint32_t Below(std::uint32_t bound) { return Generator.Below(bound); }
  const TPcg32Engine& State() const { return Generator; }

private:
  TPcg32Engine Generator;
};

class TSourceDraws {
public:
  explicit TSourceDraws(TRandomSource& source) : Source(&source) {}
  std::uint32_t BelowUnlessZero(std::uint32_t bound) {
    return bound == 0 ? 0 : Source->Below(bound);
  }
  std::uint32_t Below(std::uint32_t bound) { return Source->Below(bound); }

private:
  TRandomSource* Source;
};

// Calls chronon(draws) with the draws of the source behind the ocean's Random, and leaves its
// default generator where the draws left it.
template <class TChronon> void WithChrononDraws(TOceanRandom& random, TChronon chronon) {
  if (TRandomSource* const installed = random.Installed()) {
    TSourceDraws draws(*installed);
    chronon(draws);
    return;
  }
  TGeneratorDraws draws(random.DefaultGenerator());
  chronon(draws);
  random.DefaultGenerator().Resume(draws.State());
}
