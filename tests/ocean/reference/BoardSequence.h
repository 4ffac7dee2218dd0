// The ocean's share of a board update with a step, in the board's order: stage, count, wrap every
// counter, commit, compute the chronon, starve, commit. Drives either model, so that tests and
// benchmarks hold them to the same sequence: the reference one operation at a time, cell by cell
// where the board wraps, the fast model with the passes that do the same in one go, as the board
// uses them.
#pragma once

#include "Parameters.h"

template <class TModel> void UpdateWithStep(TModel& ocean, bool variant2) {
  if constexpr (requires { ocean.StageCountWrapAndCommit(); }) {
    ocean.StageCountWrapAndCommit();
  } else {
    ocean.StageLayers();
    ocean.TakeCensus();
    for (int i = 1; i <= FieldSize; ++i) {
      for (int j = 1; j <= FieldSize; ++j) ocean.WrapBreedCounters(i, j);
    }
    ocean.CommitLayers();
  }
  ocean.NextChronon(variant2);
  ++ocean.Chronon;
  if constexpr (requires { ocean.StarveAndCommit(); }) {
    ocean.StarveAndCommit();
  } else {
    ocean.Starve();
    ocean.CommitLayers();
  }
}
