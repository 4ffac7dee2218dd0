#include "OceanTest.h"
#include "Random.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
using testing::IsEmpty;

// Only interior cells are seeded, each with one creature at most, every counter in range and
// every shark with hunger 1; nothing else is written.
void ExpectSoundPopulation(const TOceanState& ocean) {
  const int n = ocean.FieldSize();
  std::set<int> fishCounters;
  for (const TEntry& fish : NonZero(ocean, &TCell::FishOld)) {
    EXPECT_TRUE(fish.I >= 1 && fish.I <= n && fish.J >= 1 && fish.J <= n);
    EXPECT_LE(fish.Value, ocean.Settings.FishBreed);
    EXPECT_EQ(ocean.Cells[fish.I][fish.J].SharkOld, 0) << "shared cell";
    fishCounters.insert(static_cast<int>(fish.Value));
  }
  TEntries expectedHunger;
  for (const TEntry& shark : NonZero(ocean, &TCell::SharkOld)) {
    EXPECT_TRUE(shark.I >= 1 && shark.I <= n && shark.J >= 1 && shark.J <= n);
    EXPECT_LE(shark.Value, ocean.Settings.SharkBreed);
    expectedHunger.push_back({shark.I, shark.J, 1});
  }
  EXPECT_EQ(NonZero(ocean.Hunger), expectedHunger);
  EXPECT_THAT(NonZero(ocean, &TCell::FishNew), IsEmpty());
  EXPECT_THAT(NonZero(ocean, &TCell::SharkNew), IsEmpty());
  EXPECT_THAT(NonZero(ocean.HungerNew), IsEmpty());
}

TCensus SeededCensus(const TOceanState& ocean) {
  return {static_cast<int>(NonZero(ocean, &TCell::FishOld).size()),
          static_cast<int>(NonZero(ocean, &TCell::SharkOld).size())};
}

using Seeding = TOceanTest;

TEST_F(Seeding, DefaultSharesGive2592FishAnd155SharksFromAnEmptiedOcean) {
  Ocean.RandomSource.RandSeed(2024);
  Ocean.Cells[0][3] = {1, 1, 1, 1};
  Ocean.Cells[74][74].FishNew = 5;
  Ocean.HungerNew[10][10] = 8;
  Ocean.Hunger[0][0] = 8;
  Ocean.Chronon = 17;

  Ocean.SeedOcean();

  EXPECT_EQ(SeededCensus(Ocean), (TCensus{2592, 155}));
  ExpectSoundPopulation(Ocean);
  EXPECT_EQ(Ocean.Chronon, 1);
}

TEST_F(Seeding, EveryCounterValueCanBeDrawn) {
  Ocean.RandomSource.RandSeed(77);
  Ocean.SeedOcean();
  std::set<std::int64_t> fish, sharks;
  for (const TEntry& entry : NonZero(Ocean, &TCell::FishOld)) fish.insert(entry.Value);
  for (const TEntry& entry : NonZero(Ocean, &TCell::SharkOld)) sharks.insert(entry.Value);
  EXPECT_EQ(fish, (std::set<std::int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(sharks, (std::set<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

struct TShareCase {
  std::int32_t FishPercent;
  std::int32_t SharkPercent;
  TCensus Expected;
};

class SeedingShares : public TOceanTest, public testing::WithParamInterface<TShareCase> {};

// Shares that do not fit fill the ocean and stop, with the fish placed first.
TEST_P(SeedingShares, PlaceTheTargetsRoundedDownOrFillTheOcean) {
  Ocean.RandomSource.RandSeed(5);
  Ocean.Settings.FishPercent = GetParam().FishPercent;
  Ocean.Settings.SharkPercent = GetParam().SharkPercent;
  Ocean.SeedOcean();
  EXPECT_EQ(SeededCensus(Ocean), GetParam().Expected);
  ExpectSoundPopulation(Ocean);
}

INSTANTIATE_TEST_SUITE_P(Targets, SeedingShares,
                         testing::Values(TShareCase{1, 1, {51, 51}}, TShareCase{100, 3, {5184, 0}},
                                         TShareCase{50, 50, {2592, 2592}},
                                         TShareCase{60, 50, {3110, 2074}},
                                         TShareCase{1, 100, {51, 5133}},
                                         TShareCase{150, 1, {5184, 0}},
                                         TShareCase{2147483647, 2147483647, {5184, 0}}));

using ScriptedSeeding = TScriptedOceanTest;

// Two position draws per attempt, first index first, and a counter draw per placement; a taken
// position is drawn again.
TEST_F(ScriptedSeeding, DrawsPositionsThenCountersInOrder) {
  Ocean.Settings.FieldSize = 3;
  Ocean.ResetOcean();
  Ocean.Settings.FishPercent = 34;  // 9 * 34 / 100 = 3 fish
  Ocean.Settings.SharkPercent = 12; // 9 * 12 / 100 = 1 shark
  Draws.Script({0, 2, 5,            // fish at (1,3) with counter 6
                0, 2,               // (1,3) again: taken
                1, 0, 0,            // fish at (2,1) with counter 1
                2, 2, 2,            // fish at (3,3) with counter 3
                1, 0,               // shark: (2,1) holds a fish
                0, 0, 11});         // shark at (1,1) with counter 12

  Ocean.SeedOcean();

  EXPECT_EQ(Draws.Bounds(),
            (std::vector<std::uint32_t>{3, 3, 6, 3, 3, 3, 3, 6, 3, 3, 6, 3, 3, 3, 3, 12}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishOld), (TEntries{{1, 3, 6}, {2, 1, 1}, {3, 3, 3}}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkOld), (TEntries{{1, 1, 12}}));
  EXPECT_EQ(NonZero(Ocean.Hunger), (TEntries{{1, 1, 1}}));
}

// A fish target of 8 on 4 cells: the fourth placement fills the ocean and nothing more is drawn,
// not even for the sharks.
TEST_F(ScriptedSeeding, StopsDrawingOnceNoFreeCellIsLeft) {
  Ocean.Settings.FieldSize = 2;
  Ocean.ResetOcean();
  Ocean.Settings.FishPercent = 200;
  Ocean.Settings.SharkPercent = 50;
  Draws.Script({0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 2, 1, 1, 3});

  Ocean.SeedOcean();

  EXPECT_EQ(Draws.Bounds(), (std::vector<std::uint32_t>{2, 2, 6, 2, 2, 2, 2, 6, 2, 2, 6, 2, 2, 6}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishOld),
            (TEntries{{1, 1, 1}, {1, 2, 2}, {2, 1, 3}, {2, 2, 4}}));
  EXPECT_THAT(NonZero(Ocean, &TCell::SharkOld), IsEmpty());
}

// A counter drawn as 256 is stored as 0: the attempt counts as a placement, the cell stays free
// and the free-cell count with it, so later attempts may still fill it.
TEST_F(ScriptedSeeding, ACounterOf256CountsAsPlacedButLeavesTheCellFree) {
  Ocean.Settings.FieldSize = 2;
  Ocean.ResetOcean();
  Ocean.Settings.FishBreed = 256;
  Ocean.Settings.SharkBreed = 300;
  Ocean.Settings.FishPercent = 100;  // 4 fish attempts
  Ocean.Settings.SharkPercent = 100; // 4 shark attempts, cut short when the ocean is full
  Draws.Script({0, 0, 255,           // (1,1): 256 stored as 0
                0, 0, 9,             // (1,1) again: 10
                1, 1, 255,           // (2,2): 0
                0, 0,                // (1,1) taken
                1, 0, 0,             // (2,1): 1; four placements, two fish
                1, 1, 255,           // shark (2,2): 0, yet its hunger is set
                1, 0,                // (2,1) holds a fish
                0, 1, 299,           // shark (1,2): 300 stored as 44
                1, 1, 6});           // shark (2,2): 7; the ocean is full

  Ocean.SeedOcean();

  EXPECT_EQ(Draws.Bounds(),
            (std::vector<std::uint32_t>{2,   2, 256, 2,   2, 256, 2, 2, 256, 2, 2, 2,  2,
                                        256, 2, 2,   300, 2, 2,   2, 2, 300, 2, 2, 300}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishOld), (TEntries{{1, 1, 10}, {2, 1, 1}}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkOld), (TEntries{{1, 2, 44}, {2, 2, 7}}));
  EXPECT_EQ(NonZero(Ocean.Hunger), (TEntries{{1, 2, 1}, {2, 2, 1}}));
}
} // namespace

// A large ocean's seeding gives way now and then, so that a front end can let Ctrl-C through; a
// throw there ends it, and the ocean seeded again is what a fresh seeding makes.
TEST(SeedingGivesWay, EveryStrideOfDrawnPositions) {
  TOceanState ocean;
  ocean.Settings.FieldSize = 512;
  ocean.RandomSource.RandSeed(8);
  std::int64_t calls = 0;
  ocean.SeedOcean([&calls] { ++calls; });
  const std::int64_t placed = 512 * 512 / 2 + 512 * 512 * 3 / 100;
  EXPECT_GE(calls, placed / TOceanState::SeedingStride);
  // Fish fill half the ocean: on average fewer than two draws of a position a placement.
  EXPECT_LE(calls, 2 * placed / TOceanState::SeedingStride);
}

TEST(SeedingGivesWay, AndAThrowEndsIt) {
  struct TInterrupted {};
  TOceanState interrupted;
  interrupted.Settings.FieldSize = 512;
  interrupted.RandomSource.RandSeed(8);
  int calls = 0;
  EXPECT_THROW(interrupted.SeedOcean([&calls] {
    ++calls;
    throw TInterrupted{};
  }),
               TInterrupted);
  EXPECT_EQ(calls, 1);
  TOceanState fresh;
  fresh.Settings.FieldSize = 512;
  fresh.RandomSource.RandSeed(9);
  fresh.SeedOcean();
  interrupted.RandomSource.RandSeed(9);
  interrupted.SeedOcean();
  EXPECT_TRUE(std::equal(
      fresh.Cells.Data(), fresh.Cells.Data() + fresh.Cells.Size(), interrupted.Cells.Data(),
      [](const TCell& a, const TCell& b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
}
