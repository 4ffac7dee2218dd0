#include "OceanTest.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using testing::IsEmpty;

struct TWrapCase {
  std::int32_t FishBreed;
  std::int32_t SharkBreed;
  std::uint8_t Fish;
  std::uint8_t Shark;
  std::uint8_t ExpectedFish;
  std::uint8_t ExpectedShark;
};

class WrapBreedCounters : public TOceanTest, public testing::WithParamInterface<TWrapCase> {};

// A board update wraps the counters of interior cells only, and only a counter exactly equal to
// its breeding time, the fish one first; both layers end up with the result.
TEST_P(WrapBreedCounters, WrapsOnlyACounterEqualToItsBreedingTime) {
  const TWrapCase& wrap = GetParam();
  Ocean.Settings.FishBreed = wrap.FishBreed;
  Ocean.Settings.SharkBreed = wrap.SharkBreed;
  for (const auto& [i, j] : {std::pair{3, 4}, std::pair{72, 1}, std::pair{0, 4}}) {
    Ocean.Cells[i][j] = {wrap.Fish, 0, wrap.Shark, 0};
  }
  TOceanState expected = Ocean;
  for (const auto& [i, j] : {std::pair{3, 4}, std::pair{72, 1}}) {
    expected.Cells[i][j].FishOld = wrap.ExpectedFish;
    expected.Cells[i][j].SharkOld = wrap.ExpectedShark;
  }
  CopyOldIntoNew(expected);

  Ocean.BeginUpdate();

  EXPECT_THAT(OceanDifferences(Ocean, expected), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Counters, WrapBreedCounters,
    testing::Values(TWrapCase{6, 12, 6, 0, 1, 0}, TWrapCase{6, 12, 5, 0, 5, 0},
                    TWrapCase{6, 12, 7, 0, 7, 0}, TWrapCase{6, 12, 0, 12, 0, 1},
                    TWrapCase{6, 12, 0, 11, 0, 11}, TWrapCase{6, 12, 0, 13, 0, 13},
                    TWrapCase{6, 12, 3, 12, 3, 12}, TWrapCase{6, 12, 6, 12, 1, 12},
                    TWrapCase{255, 255, 255, 0, 1, 0}, TWrapCase{255, 255, 0, 255, 0, 1},
                    TWrapCase{256, 12, 255, 0, 255, 0}, TWrapCase{300, 12, 44, 0, 44, 0},
                    TWrapCase{6, 300, 0, 44, 0, 44}, TWrapCase{6, 256, 0, 0, 0, 0}));

using BreedCycle = TScriptedOceanTest;

// A fish and a shark that could not move in the chronon in which they would have bred come out
// of it at their breeding times; the next board update turns both into 1 in both layers before
// it computes anything.
TEST_F(BreedCycle, HemmedInCreaturesStartAgainAtOneWithoutYoung) {
  FillWithFish(5);
  BoardUpdate(true);
  EXPECT_EQ(NonZero(Ocean, &TCell::FishOld), InteriorFilledWith(Ocean.FieldSize(), 6));
  BoardUpdate(false);
  EXPECT_EQ(NonZero(Ocean, &TCell::FishOld), InteriorFilledWith(Ocean.FieldSize(), 1));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew), InteriorFilledWith(Ocean.FieldSize(), 1));

  Ocean = TOceanState{};
  Ocean.Settings.SharkStarve = 255;
  FillWithSharks(11, 1);
  BoardUpdate(true);
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkOld), InteriorFilledWith(Ocean.FieldSize(), 12));
  BoardUpdate(false);
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkOld), InteriorFilledWith(Ocean.FieldSize(), 1));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), InteriorFilledWith(Ocean.FieldSize(), 1));
  EXPECT_THAT(Draws.Bounds(), IsEmpty());
}

// After the breeding time was lowered below a fish's counter, the fish does not breed while it
// moves, and its first stay brings the counter back into the cycle.
TEST_F(BreedCycle, ALoweredBreedingTimeLeavesLargerCountersAlone) {
  Ocean.Settings.FishBreed = 4;
  PutFish(5, 5, 10);
  Draws.Script({3});
  BoardUpdate(true);
  EXPECT_EQ(NonZero(Ocean, &TCell::FishOld), (TEntries{{6, 5, 11}}));
  BoardUpdate(false);
  EXPECT_EQ(NonZero(Ocean, &TCell::FishOld), (TEntries{{6, 5, 11}}));
  EXPECT_EQ(Draws.Bounds(), (std::vector<std::uint32_t>{4}));
}

// A fish that keeps moving from 254 reaches 255 and is lost at the next move.
TEST_F(BreedCycle, ACounterThatReaches256LosesItsCreature) {
  Ocean.Settings.FishBreed = 300;
  Ocean.Settings.SharkBreed = 300;
  Ocean.Settings.SharkStarve = 255;
  PutFish(5, 5, 254);
  PutShark(30, 30, 254, 1);
  Draws.Script({3, 3, 3, 3});
  BoardUpdate(true);
  EXPECT_EQ(Census(Ocean), (TCensus{1, 1}));
  EXPECT_EQ(Ocean.Cells[6][5].FishOld, 255);
  EXPECT_EQ(Ocean.Cells[31][30].SharkOld, 255);
  BoardUpdate(true);
  EXPECT_THAT(NonZero(Ocean, &TCell::FishOld), IsEmpty());
  EXPECT_THAT(NonZero(Ocean, &TCell::SharkOld), IsEmpty());
}
} // namespace
