#include "CellLayers.h"
#include "Parameters.h"
#include "StaleEdges.h"

void TOcean::NextChronon(bool variant2Ticked) {
  Variant2 = variant2Ticked;
  RefreshHalo(&TCell::FishOld);
  RefreshHalo(&TCell::SharkOld);
  RefreshHalo(Hunger);
  // Cleared halo and all, FishNew starts the chronon with a halo in step with its interior; from
  // here on only the edge cells written since a refresh can make it stale.
  ClearLayers(Cells, FishNewBits);
  TStaleEdges fishNewEdges(FieldSize);
  FishPhase(fishNewEdges);
  SharkPhase(fishNewEdges);
}
