#include "Neighbourhood.h"
#include "OccupiedCells.h"
#include "Parameters.h"
#include "Random.h"
#include "StaleEdges.h"

namespace {
// The FishNew halo may miss a stay or a newborn on an edge, but such a cell has FishOld set as
// well, so the test still agrees with a true torus.
constexpr std::uint32_t FishBlockers = FishOldBits | FishNewBits | SharkOldBits;

constexpr auto IsFreeForFish = [](std::uint32_t word) { return (word & FishBlockers) == 0; };

void RefreshFishNewHalo(TOcean& ocean, TStaleEdges& fishNewEdges) {
  fishNewEdges.Refresh([&ocean](int haloI, int haloJ, int edgeI, int edgeJ) {
    ocean.Cells[haloI][haloJ].FishNew = ocean.Cells[edgeI][edgeJ].FishNew;
  });
}

void MoveFish(TOcean& ocean, TStaleEdges& fishNewEdges, int i, int j) {
  TCell& cell = ocean.Cells[i][j];
  const int counter = cell.FishOld;
  const unsigned freeCells = NeighboursWhere(ocean.Cells, i, j, IsFreeForFish);
  if (freeCells == 0) {
    // Only a counter above a breeding time lowered during a run needs the modulo.
    cell.FishNew = StoreCounter(counter < FishBreed ? counter + 1 : counter % FishBreed + 1);
    // Reaches the halo only with the next refresh, if any comes in this chronon.
    fishNewEdges.Note(i, j);
    return;
  }
  const TCellIndex target = ChooseNeighbour(i, j, freeCells);
  ocean.Cells[target.I][target.J].FishNew = StoreCounter(counter + 1);
  fishNewEdges.Note(target.I, target.J);
  // Also carries earlier stays and newborns on edges into the halo, which the shark phase reads.
  RefreshFishNewHalo(ocean, fishNewEdges);
  if (counter == FishBreed - 1) {
    cell.FishNew = StoreCounter(Random(FishBreed) + 1);
    fishNewEdges.Note(i, j);
  }
}
} // namespace

void TOcean::FishPhase(TStaleEdges& fishNewEdges) {
  const TOccupiedCells fish(Cells, FishOldBits);
  fish.ForEach([&](int i, int j) { MoveFish(*this, fishNewEdges, i, j); });
}
