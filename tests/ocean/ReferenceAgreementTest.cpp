// The fast model against the straightforward one: from the same seed, through the board's
// bookkeeping of every chronon, both must hold the same value in every entry of every layer (halo
// and spare entries included), count the same creatures and make the same draws in the same order,
// over settings that reach the model's corners: counters stored modulo 256, breeding times lowered
// under living creatures, variant 2 switched during a run, instant and endless starving, an ocean
// nearly empty, one full of fish, one without sharks, and fields so small that a cell's neighbours
// coincide, and fields of many sizes up to several words of a row.
#include "OceanState.h"
#include "RecordingRandom.h"
#include "ReferenceOcean.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

constexpr std::uint64_t Seed = 20240611;

struct TAgreementCase {
  const char* Name;
  std::int32_t FishPercent = 50;
  std::int32_t SharkPercent = 3;
  std::int32_t FishBreed = 6;
  std::int32_t SharkBreed = 12;
  std::uint8_t SharkStarve = 3;
  // From this chronon on the breeding times are these lower ones; 0 for never.
  int LowerBreedingAt = 0;
  std::int32_t LoweredFishBreed = 0;
  std::int32_t LoweredSharkBreed = 0;
  // Variant 2 is ticked in every other stretch of this many chronons; 0 for never.
  int Variant2Stretch = 0;
  bool WithoutSharks = false;
  std::int32_t FieldSize = 72;
  // Fewer for the large fields, where the reference takes its time.
  int Chronons = 2000;
};

void PrintTo(const TAgreementCase& settings, std::ostream* out) { *out << settings.Name; }

template <class TModel> void ClearSharks(TModel& ocean) {
  for (int i = 0; i < ocean.Cells.Stride(); ++i) {
    for (int j = 0; j < ocean.Cells.Stride(); ++j) {
      ocean.Cells[i][j].SharkOld = 0;
      ocean.Hunger[i][j] = 0;
    }
  }
}

std::string Entry(const char* layer, int i, int j, std::int64_t actual, std::int64_t expected) {
  return std::string(layer) + "[" + std::to_string(i) + "][" + std::to_string(j) + "] is " +
         std::to_string(actual) + ", the reference has " + std::to_string(expected);
}

// The first entry in which the two oceans differ, or an empty text.
template <class TModel>
std::string FirstDifference(const TModel& ocean, const TReferenceOcean& reference) {
  if (ocean.Cells.Stride() != reference.Cells.Stride()) return "the stores differ in size";
  for (int i = 0; i < ocean.Cells.Stride(); ++i) {
    for (int j = 0; j < ocean.Cells.Stride(); ++j) {
      const TCell& cell = ocean.Cells[i][j];
      const TCell& expected = reference.Cells[i][j];
      if (cell.FishOld != expected.FishOld)
        return Entry("FishOld", i, j, cell.FishOld, expected.FishOld);
      if (cell.FishNew != expected.FishNew)
        return Entry("FishNew", i, j, cell.FishNew, expected.FishNew);
      if (cell.SharkOld != expected.SharkOld)
        return Entry("SharkOld", i, j, cell.SharkOld, expected.SharkOld);
      if (cell.SharkNew != expected.SharkNew)
        return Entry("SharkNew", i, j, cell.SharkNew, expected.SharkNew);
      if (ocean.Hunger[i][j] != reference.Hunger[i][j])
        return Entry("Hunger", i, j, ocean.Hunger[i][j], reference.Hunger[i][j]);
      if (ocean.HungerNew[i][j] != reference.HungerNew[i][j])
        return Entry("HungerNew", i, j, ocean.HungerNew[i][j], reference.HungerNew[i][j]);
    }
  }
  if (ocean.Chronon != reference.Chronon) return "Chronon differs";
  if (ocean.FishCount != reference.FishCount || ocean.SharkCount != reference.SharkCount)
    return "the census differs";
  return {};
}

bool SameNextWords(TPcg32 one, TPcg32 other) {
  for (int word = 0; word < 4; ++word) {
    if (one.Next() != other.Next()) return false;
  }
  return true;
}

class ReferenceAgreement : public testing::Test,
                           public testing::WithParamInterface<TAgreementCase> {
protected:
  template <class TModel> static void ApplySettings(TModel& ocean) {
    const TAgreementCase& settings = GetParam();
    ocean.Settings.FishPercent = settings.FishPercent;
    ocean.Settings.SharkPercent = settings.SharkPercent;
    ocean.Settings.FishBreed = settings.FishBreed;
    ocean.Settings.SharkBreed = settings.SharkBreed;
    ocean.Settings.SharkStarve = settings.SharkStarve;
    ocean.Settings.FieldSize = settings.FieldSize;
  }

  template <class TModel> static void ChangeSettingsFor(TModel& ocean, int chronon) {
    const TAgreementCase& settings = GetParam();
    if (settings.LowerBreedingAt != 0 && chronon == settings.LowerBreedingAt) {
      ocean.Settings.FishBreed = settings.LoweredFishBreed;
      ocean.Settings.SharkBreed = settings.LoweredSharkBreed;
    }
  }

  bool Variant2For(int chronon) const {
    const int stretch = GetParam().Variant2Stretch;
    return stretch != 0 && chronon / stretch % 2 == 1;
  }

  // Every model from the same seed: the reference and the fast model each with a recorded source,
  // and the fast model once more on the default generator, which it uses without a virtual call.
  template <class TStep> void ForEachModel(TStep step) {
    {
      const TRandomInstalled installed(Reference.RandomSource, ReferenceDraws);
      step(Reference);
    }
    {
      const TRandomInstalled installed(Fast.RandomSource, FastDraws);
      step(Fast);
    }
    step(FastOnDefault);
  }

  void ExpectAgreement(int chronon) {
    ASSERT_EQ(FirstDifference(Fast, Reference), "") << "after chronon " << chronon;
    ASSERT_EQ(FirstDifference(FastOnDefault, Reference), "")
        << "after chronon " << chronon << " on the default generator";
    ASSERT_TRUE(FastDraws.TakeLog() == ReferenceDraws.TakeLog())
        << "the draws differ up to chronon " << chronon;
    ASSERT_TRUE(
        SameNextWords(FastOnDefault.RandomSource.DefaultGenerator(), ReferenceDraws.Generator()))
        << "the default generator took other draws up to chronon " << chronon;
  }

  TRecordingRandom ReferenceDraws{Seed};
  TRecordingRandom FastDraws{Seed};
  TReferenceOcean Reference;
  TOceanState Fast;
  TOceanState FastOnDefault;
};

TEST_P(ReferenceAgreement, EveryEntryAndEveryDrawAfterEveryChronon) {
  FastOnDefault.RandomSource.RandSeed(Seed);
  ForEachModel([this](auto& ocean) {
    ApplySettings(ocean);
    ocean.SeedOcean();
    if (GetParam().WithoutSharks) ClearSharks(ocean);
  });
  ExpectAgreement(0);
  for (int chronon = 1; chronon <= GetParam().Chronons; ++chronon) {
    const bool variant2 = Variant2For(chronon);
    ForEachModel([chronon, variant2](auto& ocean) {
      ChangeSettingsFor(ocean, chronon);
      ocean.BeginUpdate();
      ocean.Settings.Variant2 = variant2; // as the window's box hands it over
      ocean.Advance();
    });
    ExpectAgreement(chronon);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ReferenceAgreement,
    testing::Values(
        TAgreementCase{.Name = "Defaults"}, TAgreementCase{.Name = "FishBreedTwo", .FishBreed = 2},
        TAgreementCase{.Name = "Breeding255", .FishBreed = 255, .SharkBreed = 255},
        TAgreementCase{.Name = "Breeding256", .FishBreed = 256, .SharkBreed = 256},
        TAgreementCase{.Name = "Breeding300", .FishBreed = 300, .SharkBreed = 300},
        TAgreementCase{.Name = "BreedingLowered",
                       .FishBreed = 14,
                       .SharkBreed = 25,
                       .LowerBreedingAt = 300,
                       .LoweredFishBreed = 3,
                       .LoweredSharkBreed = 5},
        TAgreementCase{.Name = "Variant2Switched", .Variant2Stretch = 150},
        TAgreementCase{.Name = "FastingTimeOne", .SharkStarve = 1},
        TAgreementCase{.Name = "FastingTime255", .SharkStarve = 255},
        TAgreementCase{.Name = "FishShareOne", .FishPercent = 1},
        TAgreementCase{.Name = "FishShareHundred", .FishPercent = 100},
        TAgreementCase{.Name = "WithoutSharks", .WithoutSharks = true},
        TAgreementCase{.Name = "FieldOfOne", .FieldSize = 1},
        TAgreementCase{.Name = "FieldOfTwo", .FieldSize = 2},
        TAgreementCase{.Name = "FieldOfThree", .FieldSize = 3},
        TAgreementCase{.Name = "FieldOfFour", .FieldSize = 4},
        TAgreementCase{.Name = "FieldOfFive", .FieldSize = 5},
        TAgreementCase{.Name = "FieldOfSixtyFour", .FieldSize = 64},
        TAgreementCase{.Name = "FieldOfSeventyThree", .FieldSize = 73},
        TAgreementCase{.Name = "FieldOfHundredVariant2Breeding300",
                       .FishBreed = 300,
                       .SharkBreed = 300,
                       .Variant2Stretch = 50,
                       .FieldSize = 100,
                       .Chronons = 600},
        TAgreementCase{
            .Name = "FieldOf125FullOfFish", .FishPercent = 100, .FieldSize = 125, .Chronons = 300},
        TAgreementCase{.Name = "FieldOf257FastBreeding",
                       .FishBreed = 2,
                       .SharkBreed = 3,
                       .SharkStarve = 1,
                       .FieldSize = 257,
                       .Chronons = 150}),
    [](const testing::TestParamInfo<TAgreementCase>& info) { return info.param.Name; });

} // namespace
