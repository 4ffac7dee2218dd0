#include "OceanTest.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace {
using testing::IsEmpty;
using TBounds = std::vector<std::uint32_t>;

struct TOrderCase {
  std::uint32_t Draw;
  TIndex Target;
};

class FishNeighbourOrder : public TScriptedOceanTest,
                           public testing::WithParamInterface<TOrderCase> {};

TEST_P(FishNeighbourOrder, TheDrawPicksLeftAboveBelowRight) {
  PutFish(5, 5, 1);
  Draws.Script({GetParam().Draw});
  RunChronon();
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew),
            (TEntries{{GetParam().Target.I, GetParam().Target.J, 2}}));
  EXPECT_EQ(Draws.Bounds(), TBounds{4});
}

INSTANTIATE_TEST_SUITE_P(AllFree, FishNeighbourOrder,
                         testing::Values(TOrderCase{0, {4, 5}}, TOrderCase{1, {5, 4}},
                                         TOrderCase{2, {5, 6}}, TOrderCase{3, {6, 5}}));

class FishAmongFreeNeighbours : public TScriptedOceanTest,
                                public testing::WithParamInterface<TOrderCase> {};

// The fish at (4,5) is visited first and moves away, yet its FishOld still blocks neighbour 1 of
// (5,5); the fish at (5,6) blocks neighbour 3. Of neighbours 2 and 4, the draw takes the
// (r+1)-th.
TEST_P(FishAmongFreeNeighbours, TheDrawCountsOnlyFreeNeighbours) {
  PutFish(4, 5, 1);
  PutFish(5, 5, 1);
  PutFish(5, 6, 1);
  Draws.Script({0, GetParam().Draw, 1});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{3, 2, 3}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew),
            Sorted({{3, 5, 2}, {GetParam().Target.I, GetParam().Target.J, 2}, {5, 7, 2}}));
}

INSTANTIATE_TEST_SUITE_P(NeighboursTwoAndFour, FishAmongFreeNeighbours,
                         testing::Values(TOrderCase{0, {5, 4}}, TOrderCase{1, {6, 5}}));

using FishPhase = TScriptedOceanTest;

// A cell entered earlier in the scan is taken through FishNew, a cell left earlier through
// FishOld.
TEST_F(FishPhase, CellsEnteredOrLeftEarlierAreNotFree) {
  PutFish(5, 5, 1); // (6,5) to its right holds a fish: of three, it moves below, to (5,6)
  PutFish(5, 7, 1); // (5,6) above it is taken
  PutFish(6, 5, 1); // (5,5) left of it was left, and is taken
  Draws.Script({2, 0, 0});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{3, 3, 3}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew), (TEntries{{4, 7, 2}, {5, 6, 2}, {6, 4, 2}}));
}

// A shark from the start of the chronon blocks a fish; a stray SharkNew entry does not. The shark
// then finds no fish next to it and swims.
TEST_F(FishPhase, SharkOldBlocksAndSharkNewDoesNot) {
  PutFish(5, 5, 1);
  PutShark(6, 5, 1);
  CopyOldIntoNew(Ocean);
  Ocean.Cells[5][4].SharkNew = 9;
  Draws.Script({1, 3});
  Ocean.NextChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{3, 4}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew), (TEntries{{5, 4, 2}}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{7, 5, 2}}));
}

struct TFishStayCase {
  std::int32_t FishBreed;
  int Counter;
  int Expected;
};

class FishHemmedIn : public TScriptedOceanTest,
                     public testing::WithParamInterface<TFishStayCase> {};

// In a full ocean no fish can move: each stays with (c mod FishBreed) + 1, draws nothing and
// does not breed, and as no fish moved the FishNew halo is never refreshed.
TEST_P(FishHemmedIn, StaysWithTheCounterReducedModuloTheBreedingTime) {
  Ocean.Settings.FishBreed = GetParam().FishBreed;
  FillWithFish(GetParam().Counter);
  RunChronon();
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew),
            InteriorFilledWith(Ocean.FieldSize(), GetParam().Expected));
  EXPECT_THAT(Draws.Bounds(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Counters, FishHemmedIn,
                         testing::Values(TFishStayCase{6, 1, 2}, TFishStayCase{6, 5, 6},
                                         TFishStayCase{4, 10, 3}, TFishStayCase{2, 3, 2},
                                         TFishStayCase{300, 255, 0}, TFishStayCase{256, 255, 0}));

struct TFishBreedCase {
  std::int32_t FishBreed;
  int Counter;
  std::vector<std::uint32_t> NewbornDraw;
  int Mover;
  int Newborn;
};

class FishBreeding : public TScriptedOceanTest,
                     public testing::WithParamInterface<TFishBreedCase> {};

// The fish at (5,5) moves right; it breeds only when its counter is exactly FishBreed - 1, and
// its newborn stays behind with Random(FishBreed) + 1. Everything is stored modulo 256.
TEST_P(FishBreeding, AMoverWithCounterBreedTimeMinusOneLeavesANewborn) {
  const TFishBreedCase& breed = GetParam();
  Ocean.Settings.FishBreed = breed.FishBreed;
  PutFish(5, 5, breed.Counter);
  Draws.Script({3});
  for (const std::uint32_t draw : breed.NewbornDraw) Draws.Script({draw});
  RunChronon();
  TBounds expectedBounds{4};
  if (!breed.NewbornDraw.empty())
    expectedBounds.push_back(static_cast<std::uint32_t>(Ocean.Settings.FishBreed));
  EXPECT_EQ(Draws.Bounds(), expectedBounds);
  EXPECT_EQ(Ocean.Cells[6][5].FishNew, breed.Mover);
  EXPECT_EQ(Ocean.Cells[5][5].FishNew, breed.Newborn);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, FishBreeding,
    testing::Values(TFishBreedCase{6, 5, {2}, 6, 3}, TFishBreedCase{6, 4, {}, 5, 0},
                    TFishBreedCase{2, 1, {1}, 2, 2}, TFishBreedCase{255, 254, {254}, 255, 255},
                    TFishBreedCase{256, 255, {255}, 0, 0}, TFishBreedCase{256, 255, {4}, 0, 5},
                    TFishBreedCase{300, 255, {}, 0, 0}, TFishBreedCase{300, 43, {}, 44, 0},
                    TFishBreedCase{4, 10, {}, 11, 0}));

struct TEdgeCase {
  TIndex From;
  std::uint32_t Draw;
  TEntries FishNew;
};

class FishAtTheEdge : public TScriptedOceanTest, public testing::WithParamInterface<TEdgeCase> {};

// A move off an edge lands on the opposite edge, and the refresh after it copies the new cell
// into the halo on the far side of that edge.
TEST_P(FishAtTheEdge, MovesWrapRoundAndReachTheHalo) {
  PutFish(GetParam().From.I, GetParam().From.J, 1);
  Draws.Script({GetParam().Draw});
  RunChronon();
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew), GetParam().FishNew);
}

INSTANTIATE_TEST_SUITE_P(AllFourEdges, FishAtTheEdge,
                         testing::Values(TEdgeCase{{1, 5}, 0, {{0, 5, 2}, {72, 5, 2}}},
                                         TEdgeCase{{5, 1}, 1, {{5, 0, 2}, {5, 72, 2}}},
                                         TEdgeCase{{5, 72}, 2, {{5, 1, 2}, {5, 73, 2}}},
                                         TEdgeCase{{72, 5}, 3, {{1, 5, 2}, {73, 5, 2}}},
                                         TEdgeCase{{1, 1}, 0, {{0, 1, 2}, {72, 1, 2}, {72, 73, 2}}},
                                         TEdgeCase{
                                             {72, 72}, 3, {{1, 0, 2}, {1, 72, 2}, {73, 72, 2}}}));

// Each old layer is read across the edge through its halo, refreshed when the chronon begins.
TEST_F(FishPhase, SeesFishOldAcrossTheEdge) {
  PutFish(1, 20, 1);
  PutFish(72, 20, 1);
  Draws.Script({0, 0}); // (0,20) and (73,20) are taken: both choose among three
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{3, 3}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew), (TEntries{{1, 19, 2}, {71, 20, 2}, {73, 19, 2}}));
}

TEST_F(FishPhase, SeesSharkOldAcrossTheEdge) {
  PutFish(72, 10, 1);
  PutShark(1, 10, 1);
  Draws.Script({0,   // the fish: (73,10) holds the shark, so it picks (71,10) of three
                3}); // the shark sees no fish and swims right, to (2,10)
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{3, 4}));
  EXPECT_EQ(Ocean.Cells[71][10].FishNew, 2);
  EXPECT_EQ(Ocean.Cells[2][10].SharkNew, 2);
}

// The fish at (2,5) moves to (1,5), and the refresh after the move shows it at (73,5) to the
// fish at (72,5) visited later.
TEST_F(FishPhase, SeesFishNewAcrossTheEdgeAfterAMove) {
  PutFish(2, 5, 1);
  PutFish(72, 5, 1);
  Draws.Script({0, 2});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 3}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew),
            (TEntries{{0, 6, 2}, {1, 5, 2}, {72, 6, 2}, {73, 5, 2}}));
}

// Two fish of one line, the same first index: the first moves along the line, the second, later in
// the scan, then finds that cell taken, also where the scan of a line is split (near the edges,
// and between cells 63 and 64) and where the cell lies across the edge.
struct TSameLineCase {
  int Line;
  int First;          // second index of the fish that moves first
  std::uint32_t Draw; // of four: 1 moves to the cell before, 2 to the cell after
  int Entered;        // second index of the cell it enters
  int Second;         // second index of the fish whose free neighbours lose that cell
};

class FishOnOneLine : public TScriptedOceanTest,
                      public testing::WithParamInterface<TSameLineCase> {};

TEST_P(FishOnOneLine, ACellEnteredEarlierInTheLineIsNotFree) {
  const TSameLineCase& line = GetParam();
  PutFish(line.Line, line.First, 1);
  PutFish(line.Line, line.Second, 1);
  Draws.Script({line.Draw, 0});
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 3}));
  EXPECT_EQ(Ocean.Cells[line.Line][line.Entered].FishNew, 2);
  EXPECT_EQ(Ocean.Cells[line.Line - 1][line.Second].FishNew, 2); // the first of its three
}

INSTANTIATE_TEST_SUITE_P(
    AlongAndAcrossTheEdge, FishOnOneLine,
    testing::Values(TSameLineCase{10, 30, 2, 31, 32}, TSameLineCase{10, 62, 2, 63, 64},
                    TSameLineCase{10, 1, 2, 2, 3}, TSameLineCase{10, 69, 2, 70, 71},
                    TSameLineCase{10, 70, 2, 71, 72}, TSameLineCase{10, 2, 1, 1, 72},
                    TSameLineCase{10, 1, 1, 72, 71}, TSameLineCase{2, 30, 2, 31, 32},
                    TSameLineCase{72, 62, 2, 63, 64}));
} // namespace
