// The verbs every front end drives an ocean through, held to the model's own steps: a start is the
// seeding the window always did, stepping N times is N single steps, and the census is what the
// next board update counts.
#include "Ocean.h"
#include "OceanState.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Short breeding and fasting times, variant 2, and a size of the ocean's own.
TModelSettings Edgy() { return {30, 20, 2, 3, 2, true, 37}; }

TEST(OceanVerbs, StartIsTheWindowsSeedingFromItsSeed) {
  for (const TModelSettings& settings : {TModelSettings{}, Edgy()}) {
    TOceanState seeded;
    seeded.Settings = settings;
    seeded.RandomSource.RandSeed(99);
    seeded.SeedOcean();
    TOcean started;
    started.Start(99, settings);
    EXPECT_TRUE(started.Save() == TOcean(seeded).Save()) << "size " << settings.FieldSize;
    EXPECT_EQ(started.Chronon(), 1);
    EXPECT_EQ(started.FieldSize(), settings.FieldSize);
    EXPECT_EQ(started.Settings(), settings);
  }
}

TEST(OceanVerbs, SteppingNTimesIsNSingleSteps) {
  TOcean many;
  TOcean single;
  for (TOcean* ocean : {&many, &single}) ocean->Start(7, Edgy());
  std::vector<TOceanCensus> manyRows;
  many.Step(50, [&](const TOceanCensus& row) {
    manyRows.push_back(row);
    return true;
  });
  std::vector<TOceanCensus> singleRows;
  for (int step = 0; step < 50; ++step) singleRows.push_back(single.Step());
  EXPECT_EQ(manyRows, singleRows);
  EXPECT_EQ(manyRows.back().Chronon, 50);
  EXPECT_TRUE(many.Save() == single.Save());
}

TEST(OceanVerbs, SteppingEndsWhereTheCallerSaysSo) {
  TOcean ocean;
  ocean.Start(7, TModelSettings{});
  int steps = 0;
  ocean.Step(10, [&](const TOceanCensus& row) {
    ++steps;
    return row.Chronon < 4;
  });
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(ocean.Chronon(), 5);
}

// Counted from the cells, a fish and a shark in one cell as a fish, as the board counts them.
TEST(OceanVerbs, TheCensusIsWhatTheNextBoardUpdateCounts) {
  TOcean ocean;
  ocean.Start(3, Edgy());
  for (int step = 0; step < 20; ++step) {
    const TOceanCensus census = ocean.Census();
    int fish = 0;
    int sharks = 0;
    for (int i = 1; i <= ocean.FieldSize(); ++i)
      for (int j = 1; j <= ocean.FieldSize(); ++j) {
        fish += ocean.Cells()[i][j].FishOld != 0;
        sharks += ocean.Cells()[i][j].FishOld == 0 && ocean.Cells()[i][j].SharkOld != 0;
      }
    EXPECT_EQ(census, (TOceanCensus{ocean.Chronon(), fish, sharks}));
    EXPECT_EQ(census, ocean.Step()) << "chronon " << census.Chronon;
  }
  TOceanState both;
  both.ResetOcean();
  both.Cells[2][3] = TCell{1, 1, 4, 4};
  both.Cells[5][5] = TCell{0, 0, 2, 2};
  both.Cells[0][3] = TCell{1, 1, 0, 0}; // the halo is never counted
  EXPECT_EQ(TOcean(both).Census(), (TOceanCensus{1, 1, 1}));
}

TEST(OceanVerbs, ASettingReachesTheModelWhenTheModelNextReadsIt) {
  TOcean changed;
  TOceanState told;
  changed.Start(11, TModelSettings{});
  told.RandomSource.RandSeed(11);
  told.SeedOcean();
  for (int chronon = 1; chronon <= 30; ++chronon) {
    if (chronon == 10) {
      TModelSettings settings = changed.Settings();
      settings.SharkStarve = 1;
      settings.FishBreed = 2;
      changed.SetSettings(settings);
      told.Settings.SharkStarve = 1;
      told.Settings.FishBreed = 2;
    }
    EXPECT_EQ(changed.Step(), told.BeginUpdate());
    told.Advance();
  }
  EXPECT_TRUE(changed.Save() == TOcean(told).Save());
}

TEST(OceanVerbs, AScriptedSourceTakesTheDefaultGeneratorsPlace) {
  TOceanState situation;
  situation.ResetOcean();
  situation.Cells[10][10].FishOld = 1;
  TOcean ocean(situation);
  TScriptedRandom random(ocean);
  random.Script({2});
  ocean.Step();
  EXPECT_EQ(random.Bounds(), (std::vector<std::uint32_t>{4}));
  EXPECT_EQ(ocean.Cells()[10][10].FishOld, 0);
}

} // namespace
