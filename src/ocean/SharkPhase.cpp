#include "ChrononDraws.h"
#include "Neighbourhood.h"
#include "OccupiedCells.h"
#include "Phases.h"
#include "WrappedMoves.h"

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

// What a shark does, chosen from the four cells around it, read at their plain places in the
// store: eat, else swim, as a step within the store; one that can do neither "moves" by the step 0
// into its own cell, without a branch on what it found around it.
struct TSharkMove {
  std::ptrdiff_t Step;
  bool Eats;
  bool Moves;
};

// edgeKinds places the cell on the edges of the ocean, as the move table wants it; 0 inside.
template <class TDraws>
TSharkMove ChooseMove(const TCell* cell, std::ptrdiff_t stride, const TWrappedMove* moves,
                      unsigned edgeKinds, TDraws& draws) {
  const unsigned prey = NeighboursWhere(cell, stride, HasFish);
  const unsigned freeCells = NeighboursWhere(cell, stride, IsFreeForShark);
  const bool eats = prey != 0;
  const unsigned choices = eats ? prey : freeCells;
  const TWrappedMove& move = moves[choices | edgeKinds];
  return {WrappedStep(move, draws.BelowUnlessZero(move.Count)), eats, choices != 0};
}

// The sharks of one chronon. SharkNew and HungerNew are written in the same cells at the same
// moments, so one record of stale edges serves both; but HungerNew is not cleared before the
// phase, and its halo still holds whatever earlier chronons left there, so its first refresh
// copies every edge.
template <class TDraws> class TSharkMoves {
public:
  TSharkMoves(TOceanState& ocean, TStaleEdges& fishNewEdges)
      : Ocean(ocean), FishNewEdges(fishNewEdges), Moves(ocean.MoveTables.Table()),
        Size(ocean.FieldSize()), Stride(ocean.Cells.Stride()), SharkEdges(Size),
        Breed(std::uint32_t(ocean.Settings.SharkBreed)), Variant2Rules(ocean.Settings.Variant2) {}

  // The draws come from the caller's own variable rather than a member, which the compiler could
  // not keep in registers while bytes of the ocean are written.
  void ScanLine(int i, const TOccupiedCells::TLine& sharks, TDraws& draws) {
    const auto anywhere = [&](int j) { draws = ActAnywhere(i, j, draws); };
    if (static_cast<unsigned>(i - 3) >= static_cast<unsigned>(Size - 4) || Size < 6) {
      sharks.ForEach(anywhere);
      return;
    }
    sharks.ForEachBetween(1, 2, anywhere);
    const TInsideRows rows{Ocean.Cells[i], Ocean.Hunger[i], Ocean.HungerNew[i]};
    for (int w = 0; w < sharks.Words(); ++w) {
      std::uint64_t inside = sharks.Word(w) & CellsBetweenInWord(3, Size - 2, w);
      // Inside sharks write no edge cell: once the halos are in step, their moves need no refresh.
      for (; !HalosInStep() && inside != 0; inside &= inside - 1)
        anywhere(64 * w + std::countr_zero(inside));
      draws = ScanInside(inside, rows.From(64 * w), Stride, Moves, Breed, Variant2Rules, draws);
    }
    sharks.ForEachBetween(Size - 1, Size, anywhere);
  }

private:
  struct TInsideRows {
    TCell* Cells;
    const std::int32_t* Hunger;
    std::int32_t* HungerNew;

    TInsideRows From(int first) const { return {Cells + first, Hunger + first, HungerNew + first}; }
  };

  // The inside sharks of one word of a line's bits: at least two cells away from every edge, they
  // write only within the three store rows around them. A function of its own that takes
  // everything by value, so that its loop has the registers to itself.
  [[gnu::noinline]] static TDraws ScanInside(std::uint64_t inside, TInsideRows rows,
                                             std::ptrdiff_t stride, const TWrappedMove* moves,
                                             std::uint32_t breed, bool variant2, TDraws draws) {
    for (; inside != 0; inside &= inside - 1) {
      const auto j = std::countr_zero(inside);
      const std::uint32_t counter = rows.Cells[j].SharkOld;
      const std::int32_t hunger = rows.Hunger[j];
      const TSharkMove move = ChooseMove(&rows.Cells[j], stride, moves, 0, draws);
      TCell& target = rows.Cells[j + move.Step];
      target.SharkNew = StoreCounter(counter + 1);
      rows.HungerNew[j + move.Step] = move.Eats ? Fed(hunger, variant2) : Fasted(hunger);
      if (move.Eats) target.FishNew = 0;
      // The newborn takes the cell its parent left; one that stays has no young.
      if (move.Moves & (counter == breed - 1)) {
        rows.Cells[j].SharkNew = Newborn(breed, draws);
        rows.HungerNew[j] = 1;
      }
    }
    return draws;
  }

  // Any shark; the draws by value, as for the inside sharks.
  [[gnu::noinline]] TDraws ActAnywhere(int i, int j, TDraws draws) {
    const std::uint32_t counter = Ocean.Cells[i][j].SharkOld;
    const std::int32_t hunger = Ocean.Hunger[i][j];
    const unsigned edgeKinds = EdgeKind(j, Size) << CellKindShift | EdgeKind(i, Size)
                                                                        << LineKindShift;
    const TSharkMove move = ChooseMove(&Ocean.Cells[i][j], Stride, Moves, edgeKinds, draws);
    const std::ptrdiff_t targetEntry = std::ptrdiff_t{i} * Stride + j + move.Step;
    const TCellIndex target{int(targetEntry / Stride), int(targetEntry % Stride)};
    Put(target, StoreCounter(counter + 1), move.Eats ? Fed(hunger, Variant2Rules) : Fasted(hunger));
    if (move.Eats) EatFish(target);
    if (move.Moves) RefreshSharkHalos();
    // Like a stay, a newborn reaches the halo only with the next refresh.
    if (move.Moves & (counter == Breed - 1)) Put({i, j}, Newborn(Breed, draws), 1);
    return draws;
  }

  static std::uint8_t Newborn(std::uint32_t breed, TDraws& draws) {
    return StoreCounter(draws.Below(breed - 1) + 1);
  }

  bool HalosInStep() const {
    return HungerNewHaloFresh && !SharkEdges.Pending() && !FishNewEdges.Pending();
  }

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

  TOceanState& Ocean;
  TStaleEdges& FishNewEdges;
  const TWrappedMove* const Moves; // the ocean's table for its field size
  const int Size;
  const std::ptrdiff_t Stride;
  TStaleEdges SharkEdges; // SharkNew starts the phase cleared, halo and all: in step
  bool HungerNewHaloFresh = false;
  const std::uint32_t Breed; // at least 2
  const bool Variant2Rules;
};
} // namespace

template <class TDraws>
void SharkPhase(TOceanState& ocean, TStaleEdges& fishNewEdges, TDraws& draws) {
  TSharkMoves<TDraws> sharks(ocean, fishNewEdges);
  const TOccupiedCells found(ocean.Cells, ocean.FieldSize(), SharkOldBits, ocean.RowBitWords);
  TDraws phaseDraws = draws;
  found.ForEachLine([&](int i, const auto& line) { sharks.ScanLine(i, line, phaseDraws); });
  draws = phaseDraws;
}

template void SharkPhase(TOceanState&, TStaleEdges&, TGeneratorDraws&);
template void SharkPhase(TOceanState&, TStaleEdges&, TSourceDraws&);
