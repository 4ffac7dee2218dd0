#include "Bookkeeping.h"
#include "OceanTest.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace {
using testing::IsEmpty;

struct TStarveCase {
  std::uint8_t SharkStarve;
  std::int32_t Hunger;
  bool Dies;
};

class Starve : public TOceanTest, public testing::WithParamInterface<TStarveCase> {};

// The comparison is signed, against the fasting time taken as 0..255. A dying shark leaves the
// fish in its cell; then the old layers take the new ones.
TEST_P(Starve, RemovesASharkWhoseHungerReachedTheFastingTime) {
  Ocean.Settings.SharkStarve = GetParam().SharkStarve;
  Ocean.Cells[4][7] = {0, 3, 0, 5};
  Ocean.Hunger[4][7] = 7;
  Ocean.HungerNew[4][7] = GetParam().Hunger;
  TOceanState expected = Ocean;
  if (GetParam().Dies) {
    expected.Cells[4][7].SharkNew = 0;
    expected.HungerNew[4][7] = 0;
  }
  CopyNewIntoOld(expected);
  StarveAndCommit(Ocean);
  EXPECT_THAT(OceanDifferences(Ocean, expected), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(FastingTimes, Starve,
                         testing::Values(TStarveCase{3, 3, true}, TStarveCase{3, 2, false},
                                         TStarveCase{3, 4, true}, TStarveCase{3, -5, false},
                                         TStarveCase{3, Lowest, false}, TStarveCase{1, 1, true},
                                         TStarveCase{1, 0, false}, TStarveCase{255, 254, false},
                                         TStarveCase{255, 255, true}));

using Starvation = TScriptedOceanTest;

// Leftover hunger in empty interior cells is reset as well; nothing in the halo or the spare
// entries starves. The old layers then take the new ones.
TEST_F(Starvation, ClearsLeftoverHungerInTheInteriorOnly) {
  for (const auto& [i, j] : {std::pair{1, 1}, std::pair{72, 72}, std::pair{0, 5}, std::pair{5, 73},
                             std::pair{73, 73}, std::pair{74, 74}, std::pair{74, 3}}) {
    Ocean.HungerNew[i][j] = 9;
    Ocean.Cells[i][j].SharkNew = 2;
  }
  Ocean.HungerNew[30][30] = 3;
  StarveAndCommit(Ocean);
  EXPECT_EQ(NonZero(Ocean.HungerNew),
            (TEntries{{0, 5, 9}, {5, 73, 9}, {73, 73, 9}, {74, 3, 9}, {74, 74, 9}}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew),
            (TEntries{{0, 5, 2}, {5, 73, 2}, {73, 73, 2}, {74, 3, 2}, {74, 74, 2}}));
  EXPECT_THAT(LayerDifferences(Ocean), IsEmpty());
}

// With the default fasting time a shark that ate (hunger 1) and then finds no fish for two
// chronons dies at the end of the second.
TEST_F(Starvation, DefaultFastingTimeAllowsTwoChrononsWithoutAMeal) {
  PutFish(6, 6, 1);
  PutShark(5, 5, 1, 1);
  Draws.Script({1, 0}); // the fish moves to (6,5), where the shark eats it
  BoardUpdate(true);
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkOld), (TEntries{{6, 5, 2}}));
  EXPECT_EQ(Ocean.Hunger[6][5], 1);
  Draws.Script({3}); // swims to (7,5)
  BoardUpdate(true);
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkOld), (TEntries{{7, 5, 3}}));
  EXPECT_EQ(Ocean.Hunger[7][5], 2);
  Draws.Script({3}); // swims to (8,5) and starves there
  BoardUpdate(true);
  EXPECT_THAT(NonZero(Ocean, &TCell::SharkOld), IsEmpty());
  EXPECT_THAT(NonZero(Ocean, &TCell::SharkNew), IsEmpty());
  EXPECT_EQ(Ocean.Chronon, 3);
}

struct TFastingOneCase {
  bool Variant2;
  std::int32_t Hunger;
  bool Eats;
  bool Survives;
};

class FastingTimeOne : public TScriptedOceanTest,
                       public testing::WithParamInterface<TFastingOneCase> {};

// With a fasting time of 1 a shark survives its first chronon only with a hunger below 1
// afterwards: a variant-2 meal from hunger 4 or less, or a negative hunger left from variant 2.
TEST_P(FastingTimeOne, KillsEverySharkUnlessVariantTwoKeptItsHungerBelowOne) {
  Ocean.Settings.SharkStarve = 1;
  PutShark(5, 5, 1, GetParam().Hunger);
  if (GetParam().Eats) {
    PutFish(6, 6, 1);
    Draws.Script({1, 0}); // the fish moves to (6,5), where the shark eats it
  } else {
    Draws.Script({3}); // the shark swims to (6,5)
  }
  BoardUpdate(true, GetParam().Variant2);
  EXPECT_EQ(Ocean.Cells[6][5].SharkOld != 0, GetParam().Survives);
  EXPECT_THAT(LayerDifferences(Ocean), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FastingTimeOne,
    testing::Values(TFastingOneCase{false, 1, true, false}, TFastingOneCase{false, 0, false, false},
                    TFastingOneCase{false, -2, false, true}, TFastingOneCase{true, 4, true, true},
                    TFastingOneCase{true, 5, true, false}, TFastingOneCase{true, 0, false, false},
                    TFastingOneCase{true, Lowest, true, true}));
} // namespace
