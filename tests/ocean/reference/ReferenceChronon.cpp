/*
 * Runs one chronon from refreshed halos, fish before sharks; only FishNew starts empty.
 */
#include "ReferenceLayers.h"
#include "ReferenceOcean.h"

void TReferenceOcean::NextChronon() {
  RefreshHalo(&TCell::FishOld);
  RefreshHalo(&TCell::SharkOld);
  RefreshHalo(Hunger);
  Reference::ClearLayer(Cells, &TCell::FishNew);
  FishPhase();
  SharkPhase();
}
