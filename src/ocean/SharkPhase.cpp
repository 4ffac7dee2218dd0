#include "ChrononDraws.h"
#include "Neighbourhood.h"
#include "OccupiedCells.h"
#include "Parameters.h"
#include "Phases.h"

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
std::int32_t Fed(std::int32_t hunger, bool variant2) {
  if (!variant2) return 1;
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  return hunger < lowest + 4 ? lowest : hunger - 4;
}

// The sharks of one chronon. SharkNew and HungerNew are written in the same cells at the same
// moments, so one record of stale edges serves both; but HungerNew is not cleared before the
// phase, and its halo still holds whatever earlier chronons left there, so its first refresh
// copies every edge. As with the fish, a shark that can neither eat nor swim "moves" into its own
// cell, without a branch on what it found around it.
template <class TDraws> class TSharkMoves {
public:
  TSharkMoves(TOcean& ocean, TStaleEdges& fishNewEdges)
      : Ocean(ocean), FishNewEdges(fishNewEdges), SharkEdges(FieldSize),
        Breed(std::uint32_t(SharkBreed)), Variant2Rules(Variant2) {}

  // The draws come from the caller's own variable rather than a member, which the compiler could
  // not keep in registers while bytes of the ocean are written.
  void Act(int i, int j, TDraws& draws) {
    const std::uint32_t counter = Ocean.Cells[i][j].SharkOld;
    const std::int32_t hunger = Ocean.Hunger[i][j];
    const unsigned prey = NeighboursWhere(Ocean.Cells, i, j, HasFish);
    const unsigned freeCells = NeighboursWhere(Ocean.Cells, i, j, IsFreeForShark);
    const bool eats = prey != 0;
    const unsigned choices = eats ? prey : freeCells;
    const bool moves = choices != 0;
    const TCellIndex target =
        ChosenNeighbour(i, j, choices, draws.BelowUnlessZero(SetSize(choices)), Size);
    Put(target, StoreCounter(counter + 1), eats ? Fed(hunger, Variant2Rules) : Fasted(hunger));
    if (eats) EatFish(target);
    if (moves) RefreshSharkHalos();
    // The newborn takes the cell its parent left; like a stay, it reaches the halo only with the
    // next refresh.
    // One that stays has no young.
    if (moves & (counter == Breed - 1)) Put({i, j}, StoreCounter(draws.Below(Breed - 1) + 1), 1);
  }

private:
  void Put(TCellIndex cell, std::uint8_t counter, std::int32_t hunger) {
    Ocean.Cells[cell.I][cell.J].SharkNew = counter;
    Ocean.HungerNew[cell.I][cell.J] = hunger;
    SharkEdges.Note(cell.I, cell.J);
  }

  void EatFish(TCellIndex cell) {
    Ocean.Cells[cell.I][cell.J].FishNew = 0;
    FishNewEdges.Note(cell.I, cell.J);
    FishNewEdges.Refresh([this](int haloI, int haloJ, int edgeI, int edgeJ) {
      Ocean.Cells[haloI][haloJ].FishNew = Ocean.Cells[edgeI][edgeJ].FishNew;
    });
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
  const int Size = FieldSize;
  TStaleEdges SharkEdges; // SharkNew starts the phase cleared, halo and all: in step
  bool HungerNewHaloFresh = false;
  const std::uint32_t Breed; // at least 2
  const bool Variant2Rules;
};
} // namespace

template <class TDraws> void SharkPhase(TOcean& ocean, TStaleEdges& fishNewEdges, TDraws& draws) {
  TSharkMoves<TDraws> sharks(ocean, fishNewEdges);
  const TOccupiedCells found(ocean.Cells, SharkOldBits);
  TDraws phaseDraws = draws;
  found.ForEach([&sharks, &phaseDraws](int i, int j) { sharks.Act(i, j, phaseDraws); });
  draws = phaseDraws;
}

template void SharkPhase(TOcean&, TStaleEdges&, TGeneratorDraws&);
template void SharkPhase(TOcean&, TStaleEdges&, TSourceDraws&);
