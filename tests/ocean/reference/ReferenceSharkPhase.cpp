/*
 * Lets each shark of SharkOld eat, else swim, else stay, writing to SharkNew and HungerNew.
 * Reading the old layer keeps a shark from acting twice. Prey is sought in FishNew, which meals
 * empty as the phase goes on, so earlier sharks change what later ones find.
 */
#include "ReferenceNeighbourhood.h"
#include "ReferenceOcean.h"

#include <limits>

using namespace Reference;

namespace {
bool HasFish(const TCell& cell) { return cell.FishNew != 0; }

// A cell its shark has already left still counts as taken, because SharkOld does not change during
// the phase.
bool IsFreeForShark(const TCell& cell) { return cell.SharkNew == 0 && cell.SharkOld == 0; }

std::int32_t Fasted(std::int32_t hunger) {
  // Adding as unsigned avoids signed overflow at the largest hunger.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hunger) + 1u);
}

std::int32_t Fed(std::int32_t hunger, bool variant2) {
  if (!variant2) return 1;
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  // Stops at the lowest value instead of overflowing; otherwise a hunger of 2 becomes -2.
  return hunger < lowest + 4 ? lowest : hunger - 4;
}

void Eat(TReferenceOcean& ocean, TCellIndex target, int counter, std::int32_t hunger) {
  TCell& cell = ocean.Cells[target.I][target.J];
  // A shark that entered this cell earlier in the phase is overwritten, counter and hunger alike.
  cell.SharkNew = StoreCounter(counter + 1);
  cell.FishNew = 0;
  ocean.HungerNew[target.I][target.J] = Fed(hunger, ocean.Settings.Variant2);
  ocean.RefreshHalo(&TCell::SharkNew);
  ocean.RefreshHalo(&TCell::FishNew);
  ocean.RefreshHalo(ocean.HungerNew);
}

void Swim(TReferenceOcean& ocean, TCellIndex target, int counter, std::int32_t hunger) {
  ocean.Cells[target.I][target.J].SharkNew = StoreCounter(counter + 1);
  ocean.HungerNew[target.I][target.J] = Fasted(hunger);
  ocean.RefreshHalo(&TCell::SharkNew);
  ocean.RefreshHalo(ocean.HungerNew);
}

bool EatOrSwim(TReferenceOcean& ocean, int i, int j, int counter, std::int32_t hunger) {
  const TCandidates prey(ocean.Cells, {i, j}, HasFish);
  if (prey.Count() > 0) {
    Eat(ocean, prey.Choose(ocean.RandomSource, ocean.FieldSize()), counter, hunger);
    return true;
  }
  const TCandidates freeCells(ocean.Cells, {i, j}, IsFreeForShark);
  if (freeCells.Count() > 0) {
    Swim(ocean, freeCells.Choose(ocean.RandomSource, ocean.FieldSize()), counter, hunger);
    return true;
  }
  // Staying gives no young: with SharkBreed 12, a counter of 11 becomes 12 and is wrapped at the
  // next update.
  ocean.Cells[i][j].SharkNew = StoreCounter(counter + 1);
  ocean.HungerNew[i][j] = Fasted(hunger);
  return false;
}

void ActShark(TReferenceOcean& ocean, int i, int j) {
  const int counter = ocean.Cells[i][j].SharkOld;
  const bool left = EatOrSwim(ocean, i, j, counter, ocean.Hunger[i][j]);
  const std::int32_t breed = ocean.Settings.SharkBreed;
  // With SharkBreed 12, a shark at 11 that moved leaves young of 1 to 11. They are written after
  // the move's refresh, so the halo lacks them until a later one.
  if (left && counter == breed - 1) {
    ocean.Cells[i][j].SharkNew = StoreCounter(ocean.Random(breed - 1) + 1);
    ocean.HungerNew[i][j] = 1;
  }
}
} // namespace

void TReferenceOcean::SharkPhase() {
  ClearLayer(Cells, &TCell::SharkNew);
  for (int i = 1; i <= FieldSize(); ++i) {
    for (int j = 1; j <= FieldSize(); ++j) {
      if (Cells[i][j].SharkOld != 0) ActShark(*this, i, j);
    }
  }
}
