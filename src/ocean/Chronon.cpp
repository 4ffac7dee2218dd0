#include "CellLayers.h"
#include "ChrononDraws.h"
#include "Phases.h"

void TOceanState::NextChronon() {
  MoveTables.Prepare(FieldSize(), Cells.Stride());
  // Cleared halo and all, the new layers start the chronon with halos in step with their interior;
  // from here on only the edge cells written since a refresh can make them stale. The fish phase
  // never touches SharkNew, so it is cleared here with FishNew rather than in a pass of its own
  // before the sharks. With both cleared, the halos of the old layers are refreshed word by word.
  ClearLayers(Cells, NewBits);
  RefreshCellHalo();
  RefreshHalo(Hunger);
  WithChrononDraws(RandomSource, [this](auto& draws) {
    TStaleEdges fishNewEdges(FieldSize());
    FishPhase(*this, fishNewEdges, draws);
    SharkPhase(*this, fishNewEdges, draws);
  });
}
