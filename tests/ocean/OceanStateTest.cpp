#include "OceanTest.h"

#include <array>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {
using OceanState = TOceanTest;

TEST_F(OceanState, ResetOceanEmptiesEveryEntryAndKeepsTheCensus) {
  Ocean.Settings.FieldSize = 5;
  Ocean.ResetOcean(); // the reset covers the whole store whatever the field size
  for (int i = 0; i < Ocean.Cells.Stride(); ++i) {
    for (int j = 0; j < Ocean.Cells.Stride(); ++j) {
      Ocean.Cells[i][j] = {1, 2, 3, 4};
      Ocean.Hunger[i][j] = -7;
      Ocean.HungerNew[i][j] = 9;
    }
  }
  Ocean.Chronon = 42;
  Ocean.FishCount = 7;
  Ocean.SharkCount = 3;

  Ocean.ResetOcean();

  EXPECT_THAT(OceanDifferences(Ocean, TOceanState{}), testing::IsEmpty());
  EXPECT_EQ(Ocean.Chronon, 1);
  EXPECT_EQ(Ocean.FishCount, 7);
  EXPECT_EQ(Ocean.SharkCount, 3);
}

// Layers 0..3 are the cell members, 4 and 5 the hunger grids.
constexpr std::array<TCellLayer, 4> CellLayers{&TCell::FishOld, &TCell::FishNew, &TCell::SharkOld,
                                               &TCell::SharkNew};
constexpr int LayerCount = 6;

std::int64_t Entry(const TOceanState& ocean, int layer, int i, int j) {
  if (layer < 4) return ocean.Cells[i][j].*CellLayers[layer];
  return layer == 4 ? ocean.Hunger[i][j] : ocean.HungerNew[i][j];
}

// Distinct per layer and cell, never 0; hunger values include negative ones.
std::int64_t Pattern(int layer, int i, int j) {
  if (layer < 4) return (i * 7 + j * 3 + layer * 61) % 250 + 1;
  return (i * 100 + j) * (layer == 4 ? -1 : 1);
}

void FillInterior(TOceanState& ocean, int n) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int layer = 0; layer < 4; ++layer) {
        ocean.Cells[i][j].*CellLayers[layer] = static_cast<std::uint8_t>(Pattern(layer, i, j));
      }
      ocean.Hunger[i][j] = static_cast<std::int32_t>(Pattern(4, i, j));
      ocean.HungerNew[i][j] = static_cast<std::int32_t>(Pattern(5, i, j));
    }
  }
}

void Refresh(TOceanState& ocean, int layer) {
  if (layer < 4) {
    ocean.RefreshHalo(CellLayers[layer]);
  } else {
    ocean.RefreshHalo(layer == 4 ? ocean.Hunger : ocean.HungerNew);
  }
}

bool Inside(int index, int n) { return index >= 1 && index <= n; }

// The torus written out: each halo entry holds the interior entry on the opposite edge; the
// corners and everything beyond the halo hold nothing.
std::int64_t ExpectedEntry(int layer, int i, int j, int n, bool refreshed) {
  if (Inside(i, n) && Inside(j, n)) return Pattern(layer, i, j);
  if (!refreshed) return 0;
  if (Inside(j, n) && i == 0) return Pattern(layer, n, j);
  if (Inside(j, n) && i == n + 1) return Pattern(layer, 1, j);
  if (Inside(i, n) && j == 0) return Pattern(layer, i, n);
  if (Inside(i, n) && j == n + 1) return Pattern(layer, i, 1);
  return 0;
}

struct THaloCase {
  int FieldSize;
  int Layer;
};

class RefreshHaloCase : public TOceanTest, public testing::WithParamInterface<THaloCase> {};

TEST_P(RefreshHaloCase, CopiesOppositeEdgesOfOneLayerOnly) {
  const auto [n, refreshed] = GetParam();
  Ocean.Settings.FieldSize = n;
  Ocean.ResetOcean();
  FillInterior(Ocean, n);

  Refresh(Ocean, refreshed);

  for (int layer = 0; layer < LayerCount; ++layer) {
    for (int i = 0; i < Ocean.Cells.Stride(); ++i) {
      for (int j = 0; j < Ocean.Cells.Stride(); ++j) {
        ASSERT_EQ(Entry(Ocean, layer, i, j), ExpectedEntry(layer, i, j, n, layer == refreshed))
            << "layer " << layer << " at [" << i << "][" << j << "]";
      }
    }
  }
}

std::vector<THaloCase> AllHaloCases() {
  std::vector<THaloCase> cases;
  for (const int n : {72, 73, 3, 1, 0}) {
    for (int layer = 0; layer < LayerCount; ++layer) cases.push_back({n, layer});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FieldSizesAndLayers, RefreshHaloCase, testing::ValuesIn(AllHaloCases()),
                         [](const testing::TestParamInfo<THaloCase>& info) {
                           return "Size" + std::to_string(info.param.FieldSize) + "Layer" +
                                  std::to_string(info.param.Layer);
                         });

class RefreshCellHaloCase : public TOceanTest, public testing::WithParamInterface<int> {};

TEST_P(RefreshCellHaloCase, CopiesOppositeEdgesOfTheFourCellLayersAndNoHunger) {
  const int n = GetParam();
  Ocean.Settings.FieldSize = n;
  Ocean.ResetOcean();
  FillInterior(Ocean, n);

  Ocean.RefreshCellHalo();

  for (int layer = 0; layer < LayerCount; ++layer) {
    for (int i = 0; i < Ocean.Cells.Stride(); ++i) {
      for (int j = 0; j < Ocean.Cells.Stride(); ++j) {
        ASSERT_EQ(Entry(Ocean, layer, i, j), ExpectedEntry(layer, i, j, n, layer < 4))
            << "layer " << layer << " at [" << i << "][" << j << "]";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FieldSizes, RefreshCellHaloCase, testing::Values(72, 73, 3, 1, 0));

// The halo is a copy, not a view: it keeps the value of the last refresh.
TEST_F(OceanState, HaloKeepsItsCopyUntilTheNextRefresh) {
  Ocean.Cells[72][5].FishNew = 3;
  Ocean.RefreshHalo(&TCell::FishNew);
  Ocean.Cells[72][5].FishNew = 4;
  EXPECT_EQ(Ocean.Cells[0][5].FishNew, 3);
  Ocean.RefreshHalo(&TCell::FishNew);
  EXPECT_EQ(Ocean.Cells[0][5].FishNew, 4);
}
} // namespace

namespace {
struct TLayoutCase {
  std::int32_t Setting;
  int FieldSize;
  int Stride;
};

class StoreLayout : public TOceanTest, public testing::WithParamInterface<TLayoutCase> {};

// A new field size takes effect at the reset: the stores hold the field, its halo and a spare
// entry on each line, at least as many as the window's; a setting below 1 is held at 1.
// Past the smallest store, the ocean and the room its chronons work in take at most 16 bytes a
// cell.
TEST_P(StoreLayout, AResetLaysTheStoresOutForTheFieldSize) {
  const TLayoutCase& c = GetParam();
  Ocean.Settings.FieldSize = c.Setting;
  EXPECT_EQ(Ocean.FieldSize(), 72) << "not before the reset";
  Ocean.ResetOcean();
  EXPECT_EQ(Ocean.FieldSize(), c.FieldSize);
  EXPECT_EQ(Ocean.Cells.Stride(), c.Stride);
  EXPECT_EQ(Ocean.Hunger.Stride(), c.Stride);
  EXPECT_EQ(Ocean.HungerNew.Stride(), c.Stride);
  Ocean.SeedOcean();
  Ocean.BeginUpdate();
  Ocean.Advance();
  const std::size_t bytes =
      Ocean.Cells.Size() * sizeof(TCell) + 2 * Ocean.Hunger.Size() * sizeof(std::int32_t) +
      Ocean.FishBlockerBytes.size() + Ocean.RowBitWords.size() * sizeof(std::uint64_t);
  const auto cells = static_cast<std::size_t>(c.FieldSize) * static_cast<std::size_t>(c.FieldSize);
  if (c.Stride > OceanStore) {
    EXPECT_LE(bytes, 16 * cells);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StoreLayout,
                         testing::Values(TLayoutCase{1, 1, 75}, TLayoutCase{0, 1, 75},
                                         TLayoutCase{72, 72, 75}, TLayoutCase{73, 73, 76},
                                         TLayoutCase{100, 100, 103}, TLayoutCase{1024, 1024, 1027},
                                         TLayoutCase{-5, 1, 75}));
} // namespace
