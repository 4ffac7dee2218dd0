#include "CellLayers.h"
#include "ChrononDraws.h"
#include "Parameters.h"
#include "Phases.h"

void TOcean::NextChronon(bool variant2Ticked) {
  Variant2 = variant2Ticked;
  RefreshHalo(&TCell::FishOld);
  RefreshHalo(&TCell::SharkOld);
  RefreshHalo(Hunger);
  // Cleared halo and all, FishNew starts the chronon with a halo in step with its interior; from
  // here on only the edge cells written since a refresh can make it stale.
  ClearLayers(Cells, FishNewBits);
  WithChrononDraws([this](auto& draws) {
    TStaleEdges fishNewEdges(FieldSize);
    FishPhase(*this, fishNewEdges, draws);
    SharkPhase(*this, fishNewEdges, draws);
  });
}
