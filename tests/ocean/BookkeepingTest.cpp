#include "Bookkeeping.h"

#include "OceanTest.h"
#include "Random.h"
#include "ReferenceOcean.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using testing::IsEmpty;

// Different values in every entry of every layer, spare and halo entries included.
void FillEverything(TOceanState& ocean) {
  for (int i = 0; i < OceanStore; ++i) {
    for (int j = 0; j < OceanStore; ++j) {
      const int k = i * OceanStore + j;
      ocean.Cells[i][j] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k + 1),
                           static_cast<std::uint8_t>(k + 2), static_cast<std::uint8_t>(k + 3)};
      ocean.Hunger[i][j] = -k;
      ocean.HungerNew[i][j] = k * 3;
    }
  }
}

using Bookkeeping = TOceanTest;

// NextChronon writes halos of the old layers and leaves the new ones with stale halos; the second
// commit must make the layers equal again in every entry, and a chronon leaves the old layers'
// interior alone.
TEST_F(Bookkeeping, EveryBoardUpdateEndsWithEqualLayers) {
  Ocean.RandomSource.RandSeed(31);
  Ocean.SeedOcean();
  for (int update = 0; update < 40; ++update) {
    const bool step = update % 5 != 4;
    BoardUpdate(step, update % 3 == 0);
    ASSERT_THAT(LayerDifferences(Ocean), IsEmpty()) << "after update " << update;
  }
  EXPECT_EQ(Ocean.Chronon, 1 + 32);
}

TEST_F(Bookkeeping, NextChrononNeverWritesTheInteriorOfAnOldLayer) {
  Ocean.RandomSource.RandSeed(8);
  Ocean.SeedOcean();
  BoardUpdate(false);
  const TOceanState before = Ocean;
  Ocean.NextChronon();
  for (int i = 1; i <= Ocean.FieldSize(); ++i) {
    for (int j = 1; j <= Ocean.FieldSize(); ++j) {
      ASSERT_EQ(Ocean.Cells[i][j].FishOld, before.Cells[i][j].FishOld);
      ASSERT_EQ(Ocean.Cells[i][j].SharkOld, before.Cells[i][j].SharkOld);
      ASSERT_EQ(Ocean.Hunger[i][j], before.Hunger[i][j]);
    }
  }
}

using ChrononStart = TScriptedOceanTest;

// No rule reads the Hunger halo, but NextChronon refreshes it with the other old halos, and the
// sharks of a full ocean stay without a draw, so the refreshed halos stand as they were written.
TEST_F(ChrononStart, RefreshesTheHalosOfTheOldLayers) {
  FillWithSharks(1, 0);
  for (int i = 1; i <= Ocean.FieldSize(); ++i) {
    for (int j = 1; j <= Ocean.FieldSize(); ++j) Ocean.Hunger[i][j] = i * 100 + j;
  }
  Ocean.NextChronon();
  for (int m = 1; m <= Ocean.FieldSize(); ++m) {
    ASSERT_EQ(Ocean.Hunger[0][m], 7200 + m);
    ASSERT_EQ(Ocean.Hunger[73][m], 100 + m);
    ASSERT_EQ(Ocean.Hunger[m][0], m * 100 + 72);
    ASSERT_EQ(Ocean.Hunger[m][73], m * 100 + 1);
    ASSERT_EQ(Ocean.Cells[0][m].SharkOld, 1);
    ASSERT_EQ(Ocean.Cells[m][73].SharkOld, 1);
  }
  EXPECT_EQ(Ocean.Hunger[0][0], 0);
}

// NextChronon starts from the refreshed old halos whatever they held, and clears FishNew and
// SharkNew in full, spare entries included, but not HungerNew.
TEST_F(Bookkeeping, NextChrononClearsTheNewCellLayersButKeepsHungerNew) {
  FillEverything(Ocean);
  for (int i = 0; i < OceanStore; ++i) {
    for (int j = 0; j < OceanStore; ++j) Ocean.Cells[i][j].FishOld = Ocean.Cells[i][j].SharkOld = 0;
  }
  const TOceanState before = Ocean;
  Ocean.NextChronon();
  EXPECT_THAT(NonZero(Ocean, &TCell::FishNew), IsEmpty());
  EXPECT_THAT(NonZero(Ocean, &TCell::SharkNew), IsEmpty());
  for (int i = 0; i < OceanStore; ++i) {
    for (int j = 0; j < OceanStore; ++j) ASSERT_EQ(Ocean.HungerNew[i][j], before.HungerNew[i][j]);
  }
}
// The two passes a board update makes against the operations they stand for, done one after the
// other by the reference model: on every entry of a store full of different values (so that
// counters equal to the breeding times sit in the interior and in the halo), for field sizes that
// leave spare rows and columns, and with fasting times that starve some sharks, none or all.
struct TPassCase {
  std::uint8_t FieldSize;
  std::int32_t FishBreed;
  std::int32_t SharkBreed;
  std::uint8_t SharkStarve;
};

class BookkeepingPasses : public TOceanTest, public testing::WithParamInterface<TPassCase> {
protected:
  void SetUp() override {
    Ocean.Settings.FieldSize = GetParam().FieldSize;
    Ocean.ResetOcean();
    Ocean.Settings.FishBreed = GetParam().FishBreed;
    Ocean.Settings.SharkBreed = GetParam().SharkBreed;
    Ocean.Settings.SharkStarve = GetParam().SharkStarve;
    FillEverything(Ocean);
  }
};

TEST_P(BookkeepingPasses, BeginUpdateStagesCountsWrapsAndCommits) {
  auto reference = SameState<TReferenceOcean>(Ocean);
  const TOceanCensus expected = reference.BeginUpdate();

  EXPECT_EQ(Ocean.BeginUpdate(), expected);

  EXPECT_THAT(OceanDifferences(Ocean, SameState<TOceanState>(reference)), IsEmpty());
  EXPECT_EQ(Ocean.FishCount, expected.Fish);
  EXPECT_EQ(Ocean.SharkCount, expected.Sharks);
}

TEST_P(BookkeepingPasses, AfterTheChrononStarvesAndCommits) {
  auto reference = SameState<TReferenceOcean>(Ocean);
  reference.Starve();
  reference.CommitLayers();

  StarveAndCommit(Ocean);

  EXPECT_THAT(OceanDifferences(Ocean, SameState<TOceanState>(reference)), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Passes, BookkeepingPasses,
                         testing::Values(TPassCase{72, 6, 12, 3}, TPassCase{72, 255, 2, 255},
                                         TPassCase{73, 300, 256, 0}, TPassCase{40, 7, 9, 200},
                                         TPassCase{1, 2, 3, 1}));

} // namespace
