/*
 * Moves each fish of FishOld into FishNew, so no fish moves twice, while cells already entered
 * block later fish.
 */
#include "ReferenceNeighbourhood.h"
#include "ReferenceOcean.h"

using namespace Reference;

namespace {
bool IsFreeForFish(const TCell& cell) {
  return cell.FishOld == 0 && cell.FishNew == 0 && cell.SharkOld == 0;
}

void MoveFish(TReferenceOcean& ocean, int i, int j) {
  const int counter = ocean.Cells[i][j].FishOld;
  const TCandidates freeCells(ocean.Cells, {i, j}, IsFreeForFish);
  if (freeCells.Count() == 0) {
    // Staying wraps the counter without a birth: with FishBreed 6, 5 becomes 6 and 6 becomes 1.
    ocean.Cells[i][j].FishNew = StoreCounter(counter % ocean.Settings.FishBreed + 1);
    return;
  }
  const TCellIndex target = freeCells.Choose(ocean.RandomSource, ocean.FieldSize());
  ocean.Cells[target.I][target.J].FishNew = StoreCounter(counter + 1);
  ocean.RefreshHalo(&TCell::FishNew);
  // With FishBreed 6, a fish at 5 moves on as 6 and leaves young of 1 to 6.
  if (counter == ocean.Settings.FishBreed - 1) {
    ocean.Cells[i][j].FishNew = StoreCounter(ocean.Random(ocean.Settings.FishBreed) + 1);
  }
}
} // namespace

void TReferenceOcean::FishPhase() {
  for (int i = 1; i <= FieldSize(); ++i) {
    for (int j = 1; j <= FieldSize(); ++j) {
      if (Cells[i][j].FishOld != 0) MoveFish(*this, i, j);
    }
  }
}
