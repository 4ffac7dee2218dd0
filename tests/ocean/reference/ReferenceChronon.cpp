/*
 * Computes one chronon from the old layers; fish move first because sharks hunt in FishNew.
 */
#include "ReferenceLayers.h"
#include "ReferenceOcean.h"

void TReferenceOcean::NextChronon(bool variant2Ticked) {
  Settings.Variant2 = variant2Ticked;
  RefreshHalo(&TCell::FishOld);
  RefreshHalo(&TCell::SharkOld);
  RefreshHalo(Hunger);
  Reference::ClearLayer(Cells, &TCell::FishNew);
  FishPhase();
  SharkPhase();
}
