#include "OceanTest.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace {
using testing::IsEmpty;
using TBounds = std::vector<std::uint32_t>;
using StaleHalo = TScriptedOceanTest;

// The fish at (72,5) is hemmed in by the sharks at (71,5), (72,4), (72,6) and, across the edge,
// (1,5), so it stays: a write after the last refresh of the FishNew halo, which therefore misses
// it. The shark at (1,5) on the opposite edge then sees no fish at (0,5).
class StaleHaloAtColumnFive : public StaleHalo {
protected:
  void SetUp() override {
    PutFish(72, 5, 2);
    PutShark(1, 5, 3, 1);
    PutShark(71, 5, 4, 2);
    PutShark(72, 4, 5, 0);
    PutShark(72, 6, 6, 0);
  }
};

// Unaware of the fish, the shark at (1,5) swims into its cell; the shark at (71,5), next to the
// fish inside the interior, eats it there and puts its own counter and hunger over those of the
// first shark, which is gone.
TEST_F(StaleHaloAtColumnFive, ASharkSwimsIntoTheUnseenFishAndALaterMealOverwritesIt) {
  Draws.Script({0,   // (1,5): four free cells, no fish seen; it takes (0,5), that is (72,5)
                0,   // (71,5) eats the fish at (72,5)
                0,   // (72,4) swims to (71,4)
                1}); // (72,6) swims to (72,7)
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 1, 3, 3}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew),
            (TEntries{{0, 5, 5}, {0, 7, 7}, {71, 4, 6}, {72, 5, 5}, {72, 7, 7}}));
  EXPECT_THAT(NonZero(Ocean, &TCell::FishNew), IsEmpty());
  EXPECT_EQ(NonZero(Ocean.HungerNew), (TEntries{{0, 5, 1},
                                                {0, 7, 1},
                                                {1, 5, 1},
                                                {71, 4, 1},
                                                {71, 5, 2},
                                                {72, 5, 1},
                                                {72, 7, 1},
                                                {73, 5, 1}}));
}

// Now a fish at (2,2) moves first, to (1,2), before the fish at (72,5) stays; the shark at (1,3)
// eats it, and the refresh after that meal brings the staying fish into the halo, so the shark at
// (1,5) now sees it and eats it.
TEST_F(StaleHaloAtColumnFive, TheFirstMealRefreshesTheFishHalo) {
  PutFish(2, 2, 1);
  PutShark(1, 3, 1, 1);
  Draws.Script({0,   // (2,2) moves left, to (1,2)
                0,   // (1,3) eats it
                0,   // (1,5) eats the fish at (72,5), through (0,5)
                2,   // (71,5) swims to (71,6)
                0,   // (72,4) swims to (71,4)
                0}); // (72,6): (71,6) was entered, so of two it takes (72,7)
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 1, 1, 3, 3, 2}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{0, 5, 4},
                                                        {0, 7, 7},
                                                        {1, 2, 2},
                                                        {71, 4, 6},
                                                        {71, 6, 5},
                                                        {72, 5, 4},
                                                        {72, 7, 7},
                                                        {73, 2, 2}}));
  EXPECT_THAT(NonZero(Ocean, &TCell::FishNew), IsEmpty());
}

// Each shark next to the staying fish has another fish to eat and takes that one, so the shark
// that swam in unaware shares the cell with the fish; the census counts the cell as a fish.
TEST_F(StaleHaloAtColumnFive, TheSharkAndTheUnseenFishShareTheCell) {
  PutFish(69, 5, 1); // moves right, to (70,5), next to (71,5)
  PutFish(70, 6, 1); // (70,5) is now taken: of three, moves right, to (71,6), next to (72,6)
  PutFish(72, 2, 1); // moves below, to (72,3), next to (72,4); the last move before the stay
  Draws.Script({3, 2, 2,
                0,   // (1,5) swims to (72,5)
                0,   // (71,5) eats the fish at (70,5), its first of three
                0,   // (72,4) eats the fish at (72,3), its first of two
                0}); // (72,6) eats the fish at (71,6), its first of two
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 3, 4, 4, 3, 2, 2}));
  EXPECT_EQ(Ocean.Cells[72][5].FishNew, 3);
  EXPECT_EQ(Ocean.Cells[72][5].SharkNew, 4);
  EXPECT_EQ(Census(Ocean), (TCensus{1, 3}));
}

// Newborns are written after the refresh that follows their parent's move, so they are missing
// from the halo; the parent's new cell is in it.
TEST_F(StaleHalo, NewbornsOnAnEdgeAreMissingFromTheHalo) {
  PutFish(1, 1, 5);
  PutShark(72, 40, 11, 1);
  Draws.Script({0,   // the fish moves left, to (72,1)
                0,   // its newborn gets 1
                3,   // the shark swims right, to (1,40)
                6}); // its newborn gets 7
  RunChronon();
  EXPECT_EQ(Draws.Bounds(), (TBounds{4, 6, 4, 11}));
  EXPECT_EQ(NonZero(Ocean, &TCell::FishNew),
            (TEntries{{0, 1, 6}, {1, 1, 1}, {72, 1, 6}, {72, 73, 6}}));
  EXPECT_EQ(NonZero(Ocean, &TCell::SharkNew), (TEntries{{1, 40, 12}, {72, 40, 7}, {73, 40, 12}}));
}
} // namespace
