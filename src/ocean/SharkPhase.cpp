#include "Neighbourhood.h"
#include "OccupiedCells.h"
#include "Parameters.h"
#include "Random.h"
#include "StaleEdges.h"

#include <limits>

namespace {
// The fish test reads FishNew through a halo that may miss fish that stayed or were born on an
// edge since the last refresh; such a fish stays unseen from the opposite edge until a meal
// refreshes the halo.
constexpr auto HasFish = [](std::uint32_t word) { return (word & FishNewBits) != 0; };

// SharkOld keeps every cell a shark stood on at the start of the chronon, SharkNew every cell a
// shark has entered since; fish do not matter.
constexpr auto IsFreeForShark = [](std::uint32_t word) {
  return (word & (SharkNewBits | SharkOldBits)) == 0;
};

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

// The sharks of one chronon. SharkNew and HungerNew are written in the same cells at the same
// moments, so one record of stale edges serves both; but HungerNew is not cleared before the
// phase, and its halo still holds whatever earlier chronons left there, so its first refresh
// copies every edge.
class TSharkMoves {
public:
  TSharkMoves(TOcean& ocean, TStaleEdges& fishNewEdges)
      : Ocean(ocean), FishNewEdges(fishNewEdges), SharkEdges(FieldSize) {}

  void Act(int i, int j) {
    const int counter = Ocean.Cells[i][j].SharkOld;
    if (!EatOrSwim(i, j, counter, Ocean.Hunger[i][j]) || counter != SharkBreed - 1) return;
    // The newborn takes the cell its parent left; like a stay, it reaches the halo only with
    // the next refresh.
    Put(i, j, StoreCounter(Random(SharkBreed - 1) + 1), 1);
  }

private:
  // Returns whether the shark left its cell; one that stays has no young.
  bool EatOrSwim(int i, int j, int counter, std::int32_t hunger) {
    if (const unsigned prey = NeighboursWhere(Ocean.Cells, i, j, HasFish)) {
      Eat(ChooseNeighbour(i, j, prey), counter, hunger);
      return true;
    }
    if (const unsigned freeCells = NeighboursWhere(Ocean.Cells, i, j, IsFreeForShark)) {
      Swim(ChooseNeighbour(i, j, freeCells), counter, hunger);
      return true;
    }
    Put(i, j, StoreCounter(counter + 1), Fasted(hunger));
    return false;
  }

  void Eat(TCellIndex target, int counter, std::int32_t hunger) {
    Put(target.I, target.J, StoreCounter(counter + 1), Fed(hunger));
    Ocean.Cells[target.I][target.J].FishNew = 0;
    FishNewEdges.Note(target.I, target.J);
    FishNewEdges.Refresh([this](int haloI, int haloJ, int edgeI, int edgeJ) {
      Ocean.Cells[haloI][haloJ].FishNew = Ocean.Cells[edgeI][edgeJ].FishNew;
    });
    RefreshSharkHalos();
  }

  void Swim(TCellIndex target, int counter, std::int32_t hunger) {
    Put(target.I, target.J, StoreCounter(counter + 1), Fasted(hunger));
    RefreshSharkHalos();
  }

  void Put(int i, int j, std::uint8_t counter, std::int32_t hunger) {
    Ocean.Cells[i][j].SharkNew = counter;
    Ocean.HungerNew[i][j] = hunger;
    SharkEdges.Note(i, j);
  }

  void RefreshSharkHalos() {
    if (!HungerNewHaloFresh) {
      Ocean.RefreshHalo(Ocean.HungerNew);
      HungerNewHaloFresh = true;
    }
    SharkEdges.Refresh([this](int haloI, int haloJ, int edgeI, int edgeJ) {
      Ocean.Cells[haloI][haloJ].SharkNew = Ocean.Cells[edgeI][edgeJ].SharkNew;
      Ocean.HungerNew[haloI][haloJ] = Ocean.HungerNew[edgeI][edgeJ];
    });
  }

  TOcean& Ocean;
  TStaleEdges& FishNewEdges;
  TStaleEdges SharkEdges; // SharkNew starts the phase cleared, halo and all: in step
  bool HungerNewHaloFresh = false;
};
} // namespace

void TOcean::SharkPhase(TStaleEdges& fishNewEdges) {
  ClearLayers(Cells, SharkNewBits);
  TSharkMoves sharks(*this, fishNewEdges);
  const TOccupiedCells sharksFound(Cells, SharkOldBits);
  sharksFound.ForEach([&sharks](int i, int j) { sharks.Act(i, j); });
}
