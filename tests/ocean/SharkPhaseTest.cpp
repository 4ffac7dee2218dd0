#include "OceanTest.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
using testing::IsEmpty;
using TBounds = std::vector<std::uint32_t>;

// A fish on a diagonal of the shark at (5,5) is steered by its own draw into one of the shark's
// neighbours: from (4,4) into neighbour 1 or 2, from (6,6) into neighbour 3 or 4.
struct TPrey {
  TIndex From;
  std::uint32_t Draw;
  TIndex Lands;
};
constexpr TPrey Left{{4, 4}, 2, {4, 5}};
constexpr TPrey Above{{4, 4}, 3, {5, 4}};
constexpr TPrey Below{{6, 6}, 0, {5, 6}};
constexpr TPrey Right{{6, 6}, 1, {6, 5}};

class SharkEats : public TScriptedOceanTest, public testing::WithParamInterface<TPrey> {};

// The shark eats although three neighbours are free; Random(1) picks the only fish. The cell it
// left keeps its leftover hunger.
TEST_P(SharkEats, AFishInAnyNeighbourBeforeSwimming) {
  const TPrey prey = GetParam();
  PutFish(prey.From.I, prey.From.J, 1);
  PutShark(5, 5, 1, 2);
  Draws.Script({prey.Draw, 0});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 1}));
  EXPECT_THAT(NonZero(Ocean, &TCell::FishNew), IsEmpty());
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{prey.Lands.I, prey.Lands.J, 2}}));
  EXPECT_EQ(NonZero(Ocean.HungerNew), Sorted({{5, 5, 2}, {prey.Lands.I, prey.Lands.J, 1}}));
}

INSTANTIATE_TEST_SUITE_P(OneFish, SharkEats, testing::Values(Left, Above, Below, Right));

using SharkPhase = TScriptedOceanTest;

TEST_F(SharkPhase, TheDrawPicksAmongTheFishInNeighbourOrder) {
  for (const std::uint32_t draw : {0u, 1u}) {
    Ocean.ResetOcean();
    PutFish(Left.From.I, Left.From.J, 1);
    PutFish(Right.From.I, Right.From.J, 1);
    PutShark(5, 5, 1);
    Draws.Script({Left.Draw, Right.Draw, draw});
    RunChronon();
    const TPrey eaten = draw == 0 ? Left : Right;
    const TPrey spared = draw == 0 ? Right : Left;
    EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{eaten.Lands.I, eaten.Lands.J, 2}}));
    EXPECT_EQ(NonZero(Ocean, &TCell::FishNew), (TEntries{{spared.Lands.I, spared.Lands.J, 2}}));
  }
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 4, 2, 4, 4, 2}));
}

struct TSwimCase {
  std::uint32_t Draw;
  TIndex Target;
};

class SharkSwims : public TScriptedOceanTest, public testing::WithParamInterface<TSwimCase> {};

// A shark that swims into a cell scanned later is not moved again there: only SharkOld is
// scanned.
TEST_P(SharkSwims, InNeighbourOrderWhenNoFishIsNear) {
  PutShark(5, 5, 1, -3);
  Draws.Script({GetParam().Draw});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), TBounds{4});
  const TIndex target = GetParam().Target;
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{target.I, target.J, 2}}));
  EXPECT_EQ(NonZero(Ocean.HungerNew), Sorted({{5, 5, -3}, {target.I, target.J, -2}}));
}

INSTANTIATE_TEST_SUITE_P(AllFree, SharkSwims,
                         testing::Values(TSwimCase{0, {4, 5}}, TSwimCase{1, {5, 4}},
                                         TSwimCase{2, {5, 6}}, TSwimCase{3, {6, 5}}));

// A cell holding a shark when the chronon began is taken, even once that shark has left; a cell
// another shark has entered is taken through SharkNew.
TEST_F(SharkPhase, CellsLeftOrEnteredEarlierAreNotFree) {
  PutShark(5, 5, 1); // (5,6) below holds a shark: of three, it swims right, to (6,5)
  PutShark(5, 6, 1); // (5,5) above it was left
  PutShark(6, 4, 1); // (6,5) below it was entered
  Draws.Script({2, 0, 0});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{3, 3, 3}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{4, 6, 2}, {5, 4, 2}, {6, 5, 2}}));
}

// The fish that stood at (4,5) has moved on: its FishOld is no obstacle for the shark.
TEST_F(SharkPhase, TheFreeTestIgnoresFish) {
  PutFish(4, 5, 1);
  PutShark(5, 5, 1);
  Draws.Script({0, 0});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{3, 4}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew), (TEntries{{3, 5, 2}}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{4, 5, 2}}));
}

struct TSharkStayCase {
  std::int32_t SharkBreed;
  int Counter;
  std::int32_t Hunger;
  int ExpectedCounter;
  std::int32_t ExpectedHunger;
};

class SharkHemmedIn : public TScriptedOceanTest,
                      public testing::WithParamInterface<TSharkStayCase> {};

// In an ocean full of sharks none can eat or swim: each stays with counter and hunger one higher,
// draws nothing, has no young, and no halo is refreshed.
TEST_P(SharkHemmedIn, StaysOneChrononOlderAndHungrier) {
  const TSharkStayCase& stay = GetParam();
  Ocean.Settings.SharkBreed = stay.SharkBreed;
  FillWithSharks(stay.Counter, stay.Hunger);
  RunChronon();
  EXPECT_THAT(Draws.Bounds(), IsEmpty());
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew),
            InteriorFilledWith(Ocean.FieldSize(), stay.ExpectedCounter));
  for (int i = 1; i <= Ocean.FieldSize(); ++i) {
    for (int j = 1; j <= Ocean.FieldSize(); ++j) {
      ASSERT_EQ(Ocean.HungerNew[i][j], stay.ExpectedHunger) << "at " << i << ", " << j;
    }
  }
  EXPECT_EQ(Ocean.HungerNew[0][5], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, SharkHemmedIn,
    testing::Values(TSharkStayCase{12, 1, 1, 2, 2}, TSharkStayCase{12, 11, 1, 12, 2},
                    TSharkStayCase{12, 255, 0, 0, 1}, TSharkStayCase{12, 5, -7, 6, -6},
                    TSharkStayCase{4, 9, 2, 10, 3}, TSharkStayCase{12, 5, Highest, 6, Lowest}));

struct TSharkBreedCase {
  std::int32_t SharkBreed;
  int Counter;
  std::vector<std::uint32_t> NewbornDraw;
  int Mover;
  int Newborn;
};

class SharkBreeding : public TScriptedOceanTest,
                      public testing::WithParamInterface<TSharkBreedCase> {};

// The shark at (5,5) swims right; it breeds only when its counter is exactly SharkBreed - 1, and
// its newborn, with Random(SharkBreed - 1) + 1 and hunger 1, takes the cell it left.
TEST_P(SharkBreeding, ASwimmerWithCounterBreedTimeMinusOneLeavesANewborn) {
  const TSharkBreedCase& breed = GetParam();
  Ocean.Settings.SharkBreed = breed.SharkBreed;
  PutShark(5, 5, breed.Counter, 2);
  Draws.Script({3});
  for (const std::uint32_t draw : breed.NewbornDraw) Draws.Script({draw});
  RunChronon();
  TBounds expectedBounds{4};
  if (!breed.NewbornDraw.empty())
    expectedBounds.push_back(static_cast<std::uint32_t>(Ocean.Settings.SharkBreed - 1));
  EXPECT_EQ(Draws.Bounds(), expectedBounds);
  EXPECT_EQ(Ocean.Cells[6][5].SharkNew, breed.Mover);
  EXPECT_EQ(Ocean.HungerNew[6][5], 3);
  EXPECT_EQ(Ocean.Cells[5][5].SharkNew, breed.Newborn);
  EXPECT_EQ(Ocean.HungerNew[5][5], breed.NewbornDraw.empty() ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, SharkBreeding,
    testing::Values(TSharkBreedCase{12, 11, {4}, 12, 5}, TSharkBreedCase{12, 10, {}, 11, 0},
                    TSharkBreedCase{2, 1, {0}, 2, 1}, TSharkBreedCase{256, 255, {254}, 0, 255},
                    TSharkBreedCase{257, 255, {}, 0, 0}, TSharkBreedCase{300, 43, {}, 44, 0},
                    TSharkBreedCase{4, 9, {}, 10, 0}));

TEST_F(SharkPhase, AFedSharkBreedsToo) {
  PutFish(Right.From.I, Right.From.J, 1);
  PutShark(5, 5, 11, 2);
  Draws.Script({Right.Draw, 0, 6});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 1, 11}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{5, 5, 7}, {6, 5, 12}}));
  EXPECT_EQ(NonZero(Ocean.HungerNew), (TEntries{{5, 5, 1}, {6, 5, 1}}));
}

struct TMealCase {
  bool Variant2;
  std::int32_t Hunger;
  std::int32_t Expected;
};

class SharkMeal : public TScriptedOceanTest, public testing::WithParamInterface<TMealCase> {};

// Variant 2, as the settings hold it when the chronon begins, lowers the hunger by 4 instead of
// setting it to 1; at the bottom of the range it stays there rather than wrap round.
TEST_P(SharkMeal, SetsTheHungerByTheGameVariant) {
  PutFish(Right.From.I, Right.From.J, 1);
  PutShark(5, 5, 1, GetParam().Hunger);
  Draws.Script({Right.Draw, 0});
  RunChronon(GetParam().Variant2);
  EXPECT_EQ(Ocean.Cells[6][5].SharkNew, 2);
  EXPECT_EQ(Ocean.HungerNew[6][5], GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SharkMeal,
    testing::Values(TMealCase{false, 7, 1}, TMealCase{false, -20, 1}, TMealCase{true, 0, -4},
                    TMealCase{true, 4, 0}, TMealCase{true, 10, 6},
                    TMealCase{true, Lowest + 5, Lowest + 1}, TMealCase{true, Lowest + 4, Lowest},
                    TMealCase{true, Lowest + 2, Lowest}, TMealCase{true, Lowest, Lowest}));

struct TEdgeMeal {
  TIndex Shark;
  TIndex Fish;
  std::uint32_t FishDraw;
  TIndex Lands;
  TIndex Halo;
};

class SharkEatsAcrossTheEdge : public TScriptedOceanTest,
                               public testing::WithParamInterface<TEdgeMeal> {};

// The fish moves onto the far edge, and the refresh after its move shows it to the shark through
// the halo. The shark lands on the far edge; the refresh after the meal copies the emptied fish
// cell, the shark's counter and its new hunger into the halo.
TEST_P(SharkEatsAcrossTheEdge, LandsOnTheOppositeEdgeAndRefreshesThreeHalos) {
  const TEdgeMeal& meal = GetParam();
  PutFish(meal.Fish.I, meal.Fish.J, 1);
  PutShark(meal.Shark.I, meal.Shark.J, 1, 2);
  Draws.Script({meal.FishDraw, 0});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 1}));
  EXPECT_THAT(NonZero(Ocean, &TCell::FishNew), IsEmpty());
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew),
            Sorted({{meal.Lands.I, meal.Lands.J, 2}, {meal.Halo.I, meal.Halo.J, 2}}));
  EXPECT_EQ(Ocean.HungerNew[meal.Lands.I][meal.Lands.J], 1);
  EXPECT_EQ(Ocean.HungerNew[meal.Halo.I][meal.Halo.J], 1);
}

INSTANTIATE_TEST_SUITE_P(AllFourEdges, SharkEatsAcrossTheEdge,
                         testing::Values(TEdgeMeal{{1, 5}, {72, 4}, 2, {72, 5}, {0, 5}},
                                         TEdgeMeal{{5, 1}, {4, 72}, 3, {5, 72}, {5, 0}},
                                         TEdgeMeal{{5, 72}, {6, 1}, 0, {5, 1}, {5, 73}},
                                         TEdgeMeal{{72, 5}, {1, 4}, 2, {1, 5}, {73, 5}}));

struct TEdgeSwim {
  TIndex Shark;
  std::uint32_t Draw;
  TIndex Lands;
  TIndex Halo;
};

class SharkSwimsAcrossTheEdge : public TScriptedOceanTest,
                                public testing::WithParamInterface<TEdgeSwim> {};

TEST_P(SharkSwimsAcrossTheEdge, LandsOnTheOppositeEdgeAndRefreshesTwoHalos) {
  const TEdgeSwim& swim = GetParam();
  PutShark(swim.Shark.I, swim.Shark.J, 1, 2);
  Draws.Script({swim.Draw});
  RunChronon();
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew),
            Sorted({{swim.Lands.I, swim.Lands.J, 2}, {swim.Halo.I, swim.Halo.J, 2}}));
  EXPECT_EQ(Ocean.HungerNew[swim.Lands.I][swim.Lands.J], 3);
  EXPECT_EQ(Ocean.HungerNew[swim.Halo.I][swim.Halo.J], 3);
}

INSTANTIATE_TEST_SUITE_P(AllFourEdges, SharkSwimsAcrossTheEdge,
                         testing::Values(TEdgeSwim{{1, 5}, 0, {72, 5}, {0, 5}},
                                         TEdgeSwim{{5, 1}, 1, {5, 72}, {5, 0}},
                                         TEdgeSwim{{5, 72}, 2, {5, 1}, {5, 73}},
                                         TEdgeSwim{{72, 5}, 3, {1, 5}, {73, 5}}));
} // namespace
