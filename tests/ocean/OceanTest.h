// Fixtures for the model's tests: a zeroed ocean with the default settings, and optionally a
// scripted random source of that ocean whose every value must be used by the end of the test.
#pragma once

#include "OceanProbe.h"
#include "OceanState.h"
#include "ScriptedRandom.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

// The extreme hungers a shark's counter can hold.
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

// A cell of the ocean, where a test names one.
struct TIndex {
  int I;
  int J;
};

class TOceanTest : public testing::Test {
protected:
  // Creatures go into the old layers, where a chronon reads them.
  void PutFish(int i, int j, int counter);
  void PutShark(int i, int j, int counter, std::int32_t hunger = 1);
  void FillWithFish(int counter);
  void FillWithSharks(int counter, std::int32_t hunger);
  // The new layers as a board update hands them to NextChronon: equal to the old ones.
  void RunChronon(bool variant2 = false);
  // The ocean's share of a board update, with or without a step.
  void BoardUpdate(bool step, bool variant2 = false);

  TOceanState Ocean;
};

class TScriptedOceanTest : public TOceanTest {
protected:
  void TearDown() override;

  TScriptedRandom Draws{Ocean.RandomSource};
};
