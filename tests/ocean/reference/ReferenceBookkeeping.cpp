/*
 * Moves the ocean between its old layers, which hold the resting state, and the new ones, where
 * changes are made. BeginUpdate stages, counts and wraps, then commits. Advance does not stage, so
 * it relies on the new shark and hunger layers already matching the old.
 */
#include "ReferenceLayers.h"
#include "ReferenceOcean.h"

using namespace Reference;

void TReferenceOcean::StageLayers() {
  CopyLayer(Cells, &TCell::FishOld, &TCell::FishNew);
  CopyLayer(Cells, &TCell::SharkOld, &TCell::SharkNew);
  HungerNew = Hunger;
}

void TReferenceOcean::WrapBreedCounters(int i, int j) {
  TCell& cell = Cells[i][j];
  if (cell.FishNew != 0) {
    // Only an exact match wraps: with FishBreed 6, 6 becomes 1 but 7 stays. A shark sharing the
    // cell keeps its counter.
    if (cell.FishNew == Settings.FishBreed) cell.FishNew = 1;
  } else if (cell.SharkNew != 0 && cell.SharkNew == Settings.SharkBreed) {
    cell.SharkNew = 1;
  }
}

void TReferenceOcean::CommitLayers() {
  CopyLayer(Cells, &TCell::FishNew, &TCell::FishOld);
  CopyLayer(Cells, &TCell::SharkNew, &TCell::SharkOld);
  Hunger = HungerNew;
}

void TReferenceOcean::Starve() {
  for (int i = 1; i <= FieldSize(); ++i) {
    for (int j = 1; j <= FieldSize(); ++j) {
      // The limit is cut to one byte, so 300 acts as 44, and negative hunger never reaches it.
      // Leftover hunger in sharkless cells is cleared too.
      if (HungerNew[i][j] >= static_cast<std::uint8_t>(Settings.SharkStarve)) {
        HungerNew[i][j] = 0;
        Cells[i][j].SharkNew = 0;
      }
    }
  }
}

// The board's census: a cell with both a fish and a shark counts as a fish; the halo never counts.
void TReferenceOcean::TakeCensus() {
  FishCount = 0;
  SharkCount = 0;
  for (int i = 1; i <= FieldSize(); ++i) {
    for (int j = 1; j <= FieldSize(); ++j) {
      const TCell& cell = Cells[i][j];
      if (cell.FishNew != 0)
        ++FishCount;
      else if (cell.SharkNew != 0)
        ++SharkCount;
    }
  }
}

TOceanCensus TReferenceOcean::BeginUpdate() {
  StageLayers();
  TakeCensus();
  for (int i = 1; i <= FieldSize(); ++i) {
    for (int j = 1; j <= FieldSize(); ++j) WrapBreedCounters(i, j);
  }
  CommitLayers();
  return {Chronon, FishCount, SharkCount};
}

void TReferenceOcean::Advance() {
  NextChronon();
  ++Chronon;
  Starve();
  CommitLayers();
}
