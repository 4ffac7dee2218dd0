// A cell put down by hand: newborn, in both layers, nothing else touched, and the next board
// update counts it and the next chronon moves it as any creature of its age.
#include "OceanTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using PutCell = TOceanTest;

struct TPut {
  const char* Before; // "water", "fish", "shark", "both"
  TCellKind Kind;
  TCell Cell;
  std::int32_t Hunger;
};

void Hold(TOceanState& ocean, const std::string& what, int i, int j) {
  if (what == "fish" || what == "both") ocean.Cells[i][j].FishOld = ocean.Cells[i][j].FishNew = 4;
  if (what == "shark" || what == "both") {
    ocean.Cells[i][j].SharkOld = ocean.Cells[i][j].SharkNew = 7;
    ocean.Hunger[i][j] = ocean.HungerNew[i][j] = 3;
  }
}

TEST_F(PutCell, MakesANewbornAndLeavesEveryOtherEntryAlone) {
  const TPut puts[] = {
      {"water", TCellKind::Fish, {1, 1, 0, 0}, 0},  {"water", TCellKind::Shark, {0, 0, 1, 1}, 1},
      {"fish", TCellKind::Shark, {0, 0, 1, 1}, 1},  {"shark", TCellKind::Fish, {1, 1, 0, 0}, 0},
      {"both", TCellKind::Water, {0, 0, 0, 0}, 0},  {"fish", TCellKind::Fish, {1, 1, 0, 0}, 0},
      {"shark", TCellKind::Shark, {0, 0, 1, 1}, 1}, {"shark", TCellKind::Water, {0, 0, 0, 0}, 0},
  };
  for (const TPut& put : puts) {
    TOceanState ocean;
    ocean.Settings.FieldSize = 5;
    ocean.ResetOcean();
    Hold(ocean, put.Before, 2, 3);
    Hold(ocean, "both", 3, 3);
    TOceanState expected = ocean;
    expected.Cells[2][3] = put.Cell;
    expected.Hunger[2][3] = expected.HungerNew[2][3] = put.Hunger;

    ocean.PutCell(2, 3, put.Kind);

    EXPECT_THAT(OceanDifferences(ocean, expected), testing::IsEmpty())
        << put.Before << " -> " << int(put.Kind);
  }
}

TEST_F(PutCell, TheNextUpdateCountsWhatWasPut) {
  Ocean.Settings.FieldSize = 4;
  Ocean.ResetOcean();
  Ocean.PutCell(1, 1, TCellKind::Fish);
  Ocean.PutCell(4, 4, TCellKind::Fish);
  Ocean.PutCell(2, 3, TCellKind::Shark);
  Ocean.PutCell(4, 4, TCellKind::Water);
  EXPECT_EQ(Ocean.BeginUpdate(), (TOceanCensus{1, 1, 1}));
}
} // namespace
