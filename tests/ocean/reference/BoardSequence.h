// The ocean's share of a board update with a step, in the board's order: stage, count, wrap every
// counter, commit, compute the chronon, starve, commit. Drives either model, so that tests and
// benchmarks hold them to the same sequence.
#pragma once

#include "Parameters.h"

template <class TModel> void UpdateWithStep(TModel& ocean, bool variant2) {
  ocean.StageLayers();
  ocean.TakeCensus();
  // The reference wraps cell by cell; the fast model offers the whole board at once, as the
  // board uses it.
  if constexpr (requires { ocean.WrapBreedCounters(); }) {
    ocean.WrapBreedCounters();
  } else {
    for (int i = 1; i <= FieldSize; ++i) {
      for (int j = 1; j <= FieldSize; ++j) ocean.WrapBreedCounters(i, j);
    }
  }
  ocean.CommitLayers();
  ocean.NextChronon(variant2);
  ++ocean.Chronon;
  ocean.Starve();
  ocean.CommitLayers();
}
