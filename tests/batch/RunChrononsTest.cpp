// A run without a window: its rows, its stop on extinction and its settings.
#include "RunChronons.h"

#include "Printers.h"

#include <gtest/gtest.h>

namespace {

class RunChrononsTest : public testing::Test {};

TEST_F(RunChrononsTest, GivesOneRowPerChrononNumberedFromOne) {
  const std::vector<TCensusRow> rows = RunChronons({3, 40, {}, false});
  ASSERT_EQ(rows.size(), 40u);
  for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].Chronon, std::int32_t(k + 1));
}

TEST_F(RunChrononsTest, StartRunGivesTheOceanItsSettings) {
  const TModelSettings model{7, 8, 9, 10, 11, true};
  TOcean ocean;
  StartRun(ocean, 3, model);
  EXPECT_EQ(ocean.Settings(), model);
  EXPECT_EQ(ocean.FieldSize(), 72);
  EXPECT_EQ(ocean.Chronon(), 1);
}

// A run of another field size counts its own ocean: a field of 1 holds one creature at most, and
// a full field of 5 is 25 fish.
TEST_F(RunChrononsTest, CountsTheOceanOfTheFieldSizeItIsGiven) {
  for (const std::int32_t size : {1, 5, 100}) {
    TModelSettings model;
    model.FieldSize = size;
    model.FishPercent = 100;
    const std::vector<TCensusRow> rows = RunChronons({9, 3, model, false});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Fish, size * size) << "size " << size;
    for (const TCensusRow& row : rows) EXPECT_LE(row.Fish + row.Sharks, size * size);
  }
}

struct TExtinctionCase {
  const char* Name;
  TModelSettings Model;
  std::int32_t FishAtTheEnd;
};

void PrintTo(const TExtinctionCase& extinction, std::ostream* out) { *out << extinction.Name; }

class StopOnExtinction : public RunChrononsTest,
                         public testing::WithParamInterface<TExtinctionCase> {};

// The run stops after the first row whose fish census is 0 or the whole ocean, like the window's
// "Stop bei Aussterben", and not before.
TEST_P(StopOnExtinction, StopsAfterTheFirstRowWithNoFishOrOnlyFish) {
  TRunRequest request{11, 300, GetParam().Model, false};
  const std::vector<TCensusRow> full = RunChronons(request);
  request.StopOnExtinction = true;
  const std::vector<TCensusRow> stopped = RunChronons(request);
  ASSERT_LT(stopped.size(), full.size());
  EXPECT_EQ(stopped.back().Fish, GetParam().FishAtTheEnd);
  for (std::size_t k = 0; k + 1 < stopped.size(); ++k) {
    EXPECT_NE(stopped[k].Fish, 0);
    EXPECT_NE(stopped[k].Fish, 72 * 72);
  }
  EXPECT_EQ(stopped, std::vector(full.begin(), full.begin() + std::ptrdiff_t(stopped.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopOnExtinction,
    testing::Values(TExtinctionCase{"OceanFullOfFish", {100, 3, 6, 12, 3, false}, 72 * 72},
                    TExtinctionCase{
                        "SharksStarveThenFishFillTheOcean", {50, 3, 6, 12, 1, false}, 72 * 72},
                    TExtinctionCase{"SharksEatEveryFish", {1, 60, 6, 12, 200, false}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
