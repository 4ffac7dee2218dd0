#include "Neighbourhood.h"
#include "Parameters.h"
#include "Random.h"

#include <limits>

namespace {
// The fish test reads FishNew through a halo that may miss fish that stayed or were born on an
// edge since the last refresh; such a fish stays unseen from the opposite edge until a meal
// refreshes the halo.
bool HasFish(const TCell& cell) { return cell.FishNew != 0; }

// SharkOld keeps every cell a shark stood on at the start of the chronon, SharkNew every cell a
// shark has entered since; fish do not matter.
bool IsFreeForShark(const TCell& cell) { return cell.SharkNew == 0 && cell.SharkOld == 0; }

// Through unsigned, so that even the unreachable top of the range wraps without overflow.
std::int32_t Fasted(std::int32_t hunger) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hunger) + 1u);
}

// In variant 2 each meal lowers the hunger by 4 without a bound of its own; it stops at the
// bottom of the range rather than wrap round to a hunger that would starve the shark at once.
std::int32_t Fed(std::int32_t hunger) {
  if (!Variant2) return 1;
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  return hunger < lowest + 4 ? lowest : hunger - 4;
}

void Eat(TOcean& ocean, TCellIndex target, int counter, std::int32_t hunger) {
  TCell& cell = ocean.Cells[target.I][target.J];
  cell.SharkNew = StoreCounter(counter + 1);
  cell.FishNew = 0;
  ocean.HungerNew[target.I][target.J] = Fed(hunger);
  ocean.RefreshHalo(&TCell::SharkNew);
  ocean.RefreshHalo(&TCell::FishNew);
  ocean.RefreshHalo(ocean.HungerNew);
}

void Swim(TOcean& ocean, TCellIndex target, int counter, std::int32_t hunger) {
  ocean.Cells[target.I][target.J].SharkNew = StoreCounter(counter + 1);
  ocean.HungerNew[target.I][target.J] = Fasted(hunger);
  ocean.RefreshHalo(&TCell::SharkNew);
  ocean.RefreshHalo(ocean.HungerNew);
}

// Returns whether the shark left its cell; one that stays has no young.
bool EatOrSwim(TOcean& ocean, int i, int j, int counter, std::int32_t hunger) {
  const TCandidates prey(ocean.Cells, {i, j}, HasFish);
  if (prey.Count() > 0) {
    Eat(ocean, prey.Choose(), counter, hunger);
    return true;
  }
  const TCandidates freeCells(ocean.Cells, {i, j}, IsFreeForShark);
  if (freeCells.Count() > 0) {
    Swim(ocean, freeCells.Choose(), counter, hunger);
    return true;
  }
  ocean.Cells[i][j].SharkNew = StoreCounter(counter + 1);
  ocean.HungerNew[i][j] = Fasted(hunger);
  return false;
}

void ActShark(TOcean& ocean, int i, int j) {
  const int counter = ocean.Cells[i][j].SharkOld;
  const bool left = EatOrSwim(ocean, i, j, counter, ocean.Hunger[i][j]);
  if (left && counter == SharkBreed - 1) {
    ocean.Cells[i][j].SharkNew = StoreCounter(Random(SharkBreed - 1) + 1);
    ocean.HungerNew[i][j] = 1;
  }
}
} // namespace

void TOcean::SharkPhase() {
  ClearLayer(Cells, &TCell::SharkNew);
  for (int i = 1; i <= FieldSize; ++i) {
    for (int j = 1; j <= FieldSize; ++j) {
      if (Cells[i][j].SharkOld != 0) ActShark(*this, i, j);
    }
  }
}
