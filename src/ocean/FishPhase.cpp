#include "Choose.h"
#include "ChrononDraws.h"
#include "Neighbourhood.h"
#include "OccupiedCells.h"
#include "Parameters.h"
#include "Phases.h"

#include <array>
#include <cstring>

namespace {
// The entries of the store a fish may not enter: those that held a fish or a shark when the
// chronon began, and those a fish has entered since. One byte each, apart from the cells, so that
// the free test reads no word of which another fish has just written one byte; and the halo
// copies follow every entry at once, so that the test always agrees with a true torus. The FishNew
// halo itself lags behind in a stay or a newborn on an edge, but such a cell held a fish at the
// start, which blocks it either way.
class TFishBlockers {
public:
  TFishBlockers(const TCellGrid& cells, int fieldSize) : Size(fieldSize) {
    for (int i = 0; i < OceanStore; ++i) {
      for (int j = 0; j < OceanStore; ++j) Entries[i][j] = (CellWord(cells[i][j]) & OldBits) != 0;
    }
  }

  std::uint8_t* Row(int i) { return Entries[i]; }
  const std::uint8_t* Row(int i) const { return Entries[i]; }

  // A cell a fish has entered, or stayed in, and its halo copies; a fish whose counter was
  // stored as 0 is gone and leaves the cell free.
  void Enter(TCellIndex cell, bool blocked) {
    Entries[cell.I][cell.J] = blocked;
    Entries[HaloCopy(cell.I)][cell.J] = blocked;
    Entries[cell.I][HaloCopy(cell.J)] = blocked;
  }

private:
  // The halo index that copies an interior index on the edge; any other index stands for itself.
  int HaloCopy(int index) const {
    index = index == 1 ? Size + 1 : index;
    return index == Size ? 0 : index;
  }

  int Size;
  std::uint8_t Entries[OceanStore][OceanStore];
};

// One line of the scan: the cells with the same first index, visited in ascending second index.
// Its blocked entries, taken from the whole store when the line's scan begins and kept up to date
// from there on only where a later fish of the line reads them: the free test of a fish can only
// change within a line through the fish two cells before it, entering the cell between them, and
// through the fish in cell 2 entering cell 1, which the last fish of the line reads across the
// edge. Each fish updates those two places, known before it draws, whether it entered them or not:
// so the processor never holds back a later fish's reads for the address of a store that depends
// on a draw.
class TLineScan {
public:
  TLineScan(const TFishBlockers& blockers, int i) {
    std::memcpy(Entries.data(), blockers.Row(i), OceanStore);
  }

  // Entry j, with entries j - 1 and j + 1 beside it.
  std::uint8_t* Around(int j) { return &Entries[j]; }

  // Whether fish j entered cell j - 1 (previousEntered) or cell j + 1 (nextEntered), to stay.
  void Note(int j, int size, bool previousEntered, bool nextEntered) {
    Entries[j + 1] |= nextEntered;
    // Cell j - 1 is read later only across the edge: cell N by fish N - 1 when fish 1 entered
    // it, cell 1 by fish N when fish 2 did.
    const int previous = j == 1 ? size : j == 2 ? size + 1 : j - 1;
    Entries[previous] |= previousEntered;
  }

private:
  std::array<std::uint8_t, OceanStore + 1> Entries;
};

// For each set of neighbours, its members as steps within the store, whose rows are equally long
// for the cells and for the blocked entries: the step of the (rank + 1)-th member in byte rank of
// one word, which is read before the draw, so that the step follows from the draw by a shift rather
// than one more load. The empty set lists the step 0, into the cell itself.
constexpr std::array<std::int8_t, 5> StoreSteps{-OceanStore, -1, 1, OceanStore, 0};
constexpr auto StoreMembers = [] {
  std::array<std::uint32_t, 16> members{};
  for (unsigned set = 0; set < 16; ++set) {
    for (unsigned rank = 0; rank < 4; ++rank) {
      const auto step = StoreSteps[NeighbourTables::Members[set].Neighbour[rank]];
      members[set] |= std::uint32_t{static_cast<std::uint8_t>(step)} << (8 * rank);
    }
  }
  return members;
}();

// The size of each set of neighbours in the nibble of its index, for the same reason.
constexpr auto SetSizes = [] {
  std::uint64_t sizes = 0;
  for (unsigned set = 0; set < 16; ++set)
    sizes |= std::uint64_t{NeighbourTables::Members[set].Count} << (4 * set);
  return sizes;
}();

// The neighbour, in the order of NeighbourTables, that a step within the store leads to.
inline std::uint32_t StoreNeighbour(std::ptrdiff_t step) {
  return step == -OceanStore ? 0 : step == -1 ? 1 : step == 1 ? 2 : step == OceanStore ? 3 : 4;
}

// Whether a fish moves and whether it breeds follow its random surroundings, so each fish is
// handled without branching on either: a fish that stays "moves" into its own cell, and a draw
// that does not happen has the bound 0. Only fish near the edge, whose moves the halo must follow,
// take a branch of their own, which the scan predicts well: whole lines, and the two cells at
// either end of the others.
template <class TDraws> class TFishMoves {
public:
  TFishMoves(TOcean& ocean, TStaleEdges& fishNewEdges)
      : Cells(ocean.Cells), FishNewEdges(fishNewEdges), Blockers(ocean.Cells, FieldSize),
        Breed(std::uint32_t(FishBreed)) {}

  // The draws come from the caller's own variable rather than a member, which the compiler could
  // not keep in registers while bytes of the ocean are written.
  template <class TLineBits> void ScanLine(int i, const TLineBits& fish, TDraws& draws) {
    TLineScan line(Blockers, i);
    const auto nearEdge = [&](int j) { ActNearEdge(i, j, line, draws); };
    if (static_cast<unsigned>(i - 3) >= static_cast<unsigned>(Size - 4)) {
      fish.ForEach(nearEdge);
      return;
    }
    // Away from the edge a fish reaches only the lines beside its own, which lie one store row
    // before and after it in both the cells and the blocked entries. Each stretch of the line
    // has a loop of its own, so that the one inside holds no more than it needs in registers.
    TCell* const cells = Cells[i];
    std::uint8_t* const blockers = Blockers.Row(i);
    std::uint8_t* const scan = line.Around(0);
    fish.ForEachIn(FirstCells, nearEdge);
    TRowBits inside = fish.Within(InsideCells);
    // Inside fish note no edge cell: once a move has refreshed the halo, none of them needs to,
    // and the loop over the others leaves out the test and the call, which would take registers.
    while (FishNewEdges.Pending() && (inside[0] | inside[1]) != 0) {
      const int j = TakeFirst(inside);
      if (ActInside(cells + j, blockers + j, scan + j, draws)) RefreshHalo();
    }
    draws = ScanInside(inside[0], cells, blockers, scan, draws);
    draws = ScanInside(inside[1], cells + 64, blockers + 64, scan + 64, draws);
    fish.ForEachIn(LastCells, nearEdge);
  }

private:
  // The inside fish of one word of a line's bits, cells counted from the given ones. A function of
  // its own, so that its loop has the registers to itself; the draws come in and go back by
  // value, in registers too.
  [[gnu::noinline]] TDraws ScanInside(std::uint64_t inside, TCell* cells, std::uint8_t* blockers,
                                      std::uint8_t* scan, TDraws draws) {
    for (; inside != 0; inside &= inside - 1) {
      const auto j = static_cast<unsigned>(std::countr_zero(inside));
      ActInside(cells + j, blockers + j, scan + j, draws);
    }
    return draws;
  }

  // What a fish does once its target is chosen.
  struct TMove {
    std::uint32_t Counter;
    std::uint8_t Entered;
    bool Moves;
    bool StillBlocked;
  };

  // Chooses the step into the target among the cells not blocked around the fish.
  TMove Decide(std::uint32_t counter, unsigned blocked, TDraws& draws, std::ptrdiff_t& step) const {
    const unsigned freeCells = blocked ^ 15u;
    const std::uint32_t members = StoreMembers[freeCells];
    const auto count = static_cast<std::uint32_t>(SetSizes >> (4 * freeCells) & 15u);
    step = static_cast<std::int8_t>(members >> (8 * draws.BelowUnlessZero(count)));
    const bool moves = freeCells != 0;
    const std::uint8_t entered = Choose(moves, StoreCounter(counter + 1), Stayed(counter));
    return {counter, entered, moves, bool(!moves | (entered != 0))};
  }

  // A fish at least two cells away from every edge: it writes only within the three store rows
  // around it, and of its own line only the next cell is read again, by the fish after it. Returns
  // whether it moved, after which the caller refreshes the halo if needed.
  bool ActInside(TCell* cell, std::uint8_t* blocked, std::uint8_t* line, TDraws& draws) {
    const unsigned around = unsigned{blocked[-OceanStore]} | unsigned{line[-1]} << 1 |
                            unsigned{line[1]} << 2 | unsigned{blocked[OceanStore]} << 3;
    std::ptrdiff_t step;
    const TMove move = Decide(cell->FishOld, around, draws, step);
    line[1] |= move.StillBlocked & (step == 1);
    cell[step].FishNew = move.Entered;
    blocked[step] = move.StillBlocked;
    GiveBirth(move, cell, draws);
    return move.Moves;
  }

  void ActNearEdge(int i, int j, TLineScan& line, TDraws& draws) {
    const std::uint8_t* const around = line.Around(j);
    const unsigned blocked = unsigned{Blockers.Row(i - 1)[j]} | unsigned{around[-1]} << 1 |
                             unsigned{around[1]} << 2 | unsigned{Blockers.Row(i + 1)[j]} << 3;
    std::ptrdiff_t step;
    const TMove move = Decide(Cells[i][j].FishOld, blocked, draws, step);
    const std::uint32_t chosen = StoreNeighbour(step);
    line.Note(j, Size, move.StillBlocked & (chosen == 1), move.StillBlocked & (chosen == 2));
    const TCellIndex target = IntoInterior(i, j, chosen, Size);
    Cells[target.I][target.J].FishNew = move.Entered;
    Blockers.Enter(target, move.StillBlocked);
    FishNewEdges.Note(target.I, target.J);
    // Also carries earlier stays and newborns on edges into the halo, which the shark phase reads.
    if (move.Moves & FishNewEdges.Pending()) RefreshHalo();
    // Like a stay on an edge, a newborn there reaches the halo only with the next refresh, if
    // any comes in this chronon.
    if (GiveBirth(move, &Cells[i][j], draws)) FishNewEdges.Note(i, j);
  }

  // The newborn of a move; returns whether one was born.
  bool GiveBirth(const TMove& move, TCell* cell, TDraws& draws) {
    // One in every FishBreed - 1 moves at most: rare enough for a branch.
    const bool born = move.Moves & (move.Counter == Breed - 1);
    // The newborn stays in the cell its parent left.
    if (born) cell->FishNew = StoreCounter(draws.Below(Breed) + 1);
    return born;
  }

  // Only a counter above a breeding time lowered during a run needs the modulo.
  std::uint8_t Stayed(std::uint32_t counter) const {
    if (counter >= Breed) [[unlikely]]
      return StoreCounter(counter % Breed + 1);
    return StoreCounter(counter + 1);
  }

  // Out of line: taken at most once for every stay or newborn on an edge, it would only crowd the
  // registers of the scan.
  [[gnu::noinline]] void RefreshHalo() {
    FishNewEdges.Refresh([this](int haloI, int haloJ, int edgeI, int edgeJ) {
      Cells[haloI][haloJ].FishNew = Cells[edgeI][edgeJ].FishNew;
    });
  }

  TCellGrid& Cells;
  TStaleEdges& FishNewEdges;
  TFishBlockers Blockers;
  const int Size = FieldSize;
  const std::uint32_t Breed; // at least 2
  // The stretches of a line: two cells at either end near the edge, and those inside.
  const TRowBits FirstCells = CellsBetween(1, 2);
  const TRowBits InsideCells = CellsBetween(3, Size - 2);
  const TRowBits LastCells = CellsBetween(Size - 1, Size);
};
} // namespace

template <class TDraws> void FishPhase(TOcean& ocean, TStaleEdges& fishNewEdges, TDraws& draws) {
  TFishMoves<TDraws> fish(ocean, fishNewEdges);
  const TOccupiedCells found(ocean.Cells, FishOldBits);
  TDraws phaseDraws = draws;
  found.ForEachLine([&](int i, const auto& line) { fish.ScanLine(i, line, phaseDraws); });
  draws = phaseDraws;
}

template void FishPhase(TOcean&, TStaleEdges&, TGeneratorDraws&);
template void FishPhase(TOcean&, TStaleEdges&, TSourceDraws&);
