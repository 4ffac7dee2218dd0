#include "Neighbourhood.h"
#include "Parameters.h"
#include "Random.h"

namespace {
// The FishNew halo may miss a stay or a newborn on an edge, but such a cell has FishOld set as
// well, so the test still agrees with a true torus.
bool IsFreeForFish(const TCell& cell) {
  return cell.FishOld == 0 && cell.FishNew == 0 && cell.SharkOld == 0;
}

void MoveFish(TOcean& ocean, int i, int j) {
  const int counter = ocean.Cells[i][j].FishOld;
  const TCandidates freeCells(ocean.Cells, {i, j}, IsFreeForFish);
  if (freeCells.Count() == 0) {
    // The modulo only matters for a counter above a breeding time lowered during a run.
    ocean.Cells[i][j].FishNew = StoreCounter(counter % FishBreed + 1);
    return;
  }
  const TCellIndex target = freeCells.Choose();
  ocean.Cells[target.I][target.J].FishNew = StoreCounter(counter + 1);
  // Refreshing the whole halo also carries earlier stays and newborns on edges into it, which
  // the shark phase reads.
  ocean.RefreshHalo(&TCell::FishNew);
  if (counter == FishBreed - 1) {
    ocean.Cells[i][j].FishNew = StoreCounter(Random(FishBreed) + 1);
  }
}
} // namespace

void TOcean::FishPhase() {
  for (int i = 1; i <= FieldSize; ++i) {
    for (int j = 1; j <= FieldSize; ++j) {
      if (Cells[i][j].FishOld != 0) MoveFish(*this, i, j);
    }
  }
}
