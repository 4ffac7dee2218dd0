#include "CellLayers.h"
#include "Parameters.h"

void TOcean::NextChronon(bool variant2Ticked) {
  Variant2 = variant2Ticked;
  RefreshHalo(&TCell::FishOld);
  RefreshHalo(&TCell::SharkOld);
  RefreshHalo(Hunger);
  ClearLayer(Cells, &TCell::FishNew);
  FishPhase();
  SharkPhase();
}
