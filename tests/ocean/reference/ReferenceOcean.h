// The straightforward ocean: the model as first written, kept beside the tests as the yardstick
// that the fast model must match entry for entry and draw for draw. It refreshes the whole halo of
// a layer at every point where the chronon rules call for a refresh, and copies, clears and counts
// cell by cell. Same layout and public interface as TOceanState, the fast model's record;
// parameters and the random source are the production ones: each ocean carries its own.
#pragma once

#include "OceanState.h"

#include <algorithm>
#include <cstdint>

class TReferenceOcean {
public:
  TCellGrid Cells;
  THungerGrid Hunger;
  THungerGrid HungerNew;
  std::int32_t SharkCount = 0;
  std::int32_t FishCount = 0;
  std::int32_t Chronon = 0;
  TModelSettings Settings;
  TOceanRandom RandomSource;

  int FieldSize() const { return LaidOutSize; }
  std::int32_t Random(std::int32_t n) { return RandomSource.Random(n); }

  void ResetOcean();
  void RefreshHalo(TCellLayer layer);
  void RefreshHalo(THungerGrid& layer);
  void SeedOcean();
  void NextChronon(); // the sharks' rules as Settings.Variant2 chooses
  void StageLayers();
  void WrapBreedCounters(int i, int j);
  void CommitLayers();
  void Starve();
  void TakeCensus();
  // The board's order of them, as TOceanState offers it.
  TOceanCensus BeginUpdate();
  void Advance();

private:
  int LaidOutSize = TModelSettings{}.FieldSize;
  void FishPhase();
  void SharkPhase();
};

// The same state in the other model's type: both lay out the ocean alike.
template <class TTo, class TFrom> TTo SameState(const TFrom& from) {
  TTo to;
  to.Settings = from.Settings;
  to.ResetOcean(); // laid out for the same field size
  to.Cells = from.Cells;
  to.Hunger = from.Hunger;
  to.HungerNew = from.HungerNew;
  to.SharkCount = from.SharkCount;
  to.FishCount = from.FishCount;
  to.Chronon = from.Chronon;
  return to;
}
