#include "CellLayers.h"
#include "Parameters.h"

#include <cstring>

void TOcean::StageLayers() {
  CopyLayer(Cells, &TCell::FishOld, &TCell::FishNew);
  CopyLayer(Cells, &TCell::SharkOld, &TCell::SharkNew);
  std::memcpy(HungerNew, Hunger, sizeof(THungerGrid));
}

// Counters are compared with the full 32-bit breeding time: one above 255 never matches, and a
// counter above a breeding time lowered during a run is left as it is.
void TOcean::WrapBreedCounters(int i, int j) {
  TCell& cell = Cells[i][j];
  if (cell.FishNew != 0) {
    if (cell.FishNew == FishBreed) cell.FishNew = 1;
  } else if (cell.SharkNew != 0 && cell.SharkNew == SharkBreed) {
    cell.SharkNew = 1;
  }
}

void TOcean::CommitLayers() {
  CopyLayer(Cells, &TCell::FishNew, &TCell::FishOld);
  CopyLayer(Cells, &TCell::SharkNew, &TCell::SharkOld);
  std::memcpy(Hunger, HungerNew, sizeof(THungerGrid));
}

// Asks no question about a shark being there: a leftover hunger in an empty cell is reset too,
// which nothing can see. The halo is left stale; the next chronon refreshes it first.
void TOcean::Starve() {
  for (int i = 1; i <= FieldSize; ++i) {
    for (int j = 1; j <= FieldSize; ++j) {
      if (HungerNew[i][j] >= SharkStarve) {
        HungerNew[i][j] = 0;
        Cells[i][j].SharkNew = 0;
      }
    }
  }
}
