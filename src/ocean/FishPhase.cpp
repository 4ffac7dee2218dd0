#include "ChrononDraws.h"
#include "Neighbourhood.h"
#include "OccupiedCells.h"
#include "Parameters.h"
#include "Phases.h"

#include <array>
#include <bit>

namespace {
// Keeps the compiler from turning the conditional statement it stands in into a select: a select
// would make the next fish wait for the draw of the one before, which a predicted branch does not.
inline void KeepBranch() { asm volatile(""); }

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

  // The free neighbours of every cell of line i, bit d for the d-th neighbour, as the entries
  // stand now. While the line is scanned, the lines beside it change only in the cells its own fish
  // enter, which no other fish of the line reads; its own entries are the scan's business.
  void FreeAround(int i, std::uint8_t (&free)[OceanStore]) const {
    const std::uint8_t* const left = Entries[i - 1];
    const std::uint8_t* const line = Entries[i];
    const std::uint8_t* const right = Entries[i + 1];
    for (int j = 1; j < OceanStore - 1; ++j) {
      const int blocked = left[j] | line[j - 1] << 1 | line[j + 1] << 2 | right[j] << 3;
      free[j] = static_cast<std::uint8_t>(blocked ^ 15);
    }
  }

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

// The cells of a line that its own fish have entered so far, which the free neighbours taken at
// the start of the line do not show. Within a line only fish j - 2 can enter the cell left of
// fish j before fish j's turn, by a step right; across the edge, fish 1 and fish 2 can enter the
// cells right of the last two fish, by a step left.
struct TLineEntries {
  static constexpr int NoCell = -1000;
  int RightEntered = NoCell; // the cell the fish before entered by a step right
  TRowBits Entered{};        // every cell of the line entered by the fish near the edges

  bool Has(int j) const { return (Entered[j >> 6] >> (j & 63) & 1u) != 0; }
  void Add(int j) { Entered[j >> 6] |= std::uint64_t{1} << (j & 63); }
};

// Whether a fish moves follows its random surroundings, so each fish is handled without branching
// on it: a fish that stays "moves" into its own cell, and a draw that does not happen has the
// bound 0. Fish near the edge, whose moves the halo must follow, take a path of their own, which
// the scan predicts well: whole lines, and the two cells at either end of the others.
template <class TDraws> class TFishMoves {
public:
  TFishMoves(TOcean& ocean, TStaleEdges& fishNewEdges)
      : Cells(ocean.Cells), FishNewEdges(fishNewEdges), Blockers(ocean.Cells, FieldSize),
        Breed(std::uint32_t(FishBreed)), PlainBelow(std::min(Breed, 255u)) {}

  // The draws come from the caller's own variable rather than a member, which the compiler could
  // not keep in registers while bytes of the ocean are written.
  template <class TLineBits> void ScanLine(int i, const TLineBits& fish, TDraws& draws) {
    std::uint8_t free[OceanStore];
    Blockers.FreeAround(i, free);
    TLineEntries line;
    const auto anywhere = [&](int j) { draws = ActAnywhere(i, j, free[j], line, draws); };
    if (static_cast<unsigned>(i - 3) >= static_cast<unsigned>(Size - 4) || Size < 6) {
      fish.ForEach(anywhere);
      return;
    }
    fish.ForEachIn(FirstCells, anywhere);
    TRowBits inside = fish.Within(InsideCells);
    // Inside fish note no edge cell: once a move has refreshed the halo, none of them needs to,
    // and the loop over the others leaves out the test and the call.
    while (FishNewEdges.Pending() && (inside[0] | inside[1]) != 0) anywhere(TakeFirst(inside));
    ScanInside(inside[0], 0, i, free, line, draws);
    ScanInside(inside[1], 64, i, free, line, draws);
    fish.ForEachIn(LastCells, anywhere);
  }

private:
  // Where the scan of the inside fish of one word of a line's bits stands: the fish still to
  // come, and the cell the fish before entered by a step right, both counted from the word's first
  // cell.
  struct TInsideScan {
    std::uint64_t Rest;
    int RightEntered;
  };

  // The inside fish of one word, cells counted from first on: fish at least two cells away from
  // every edge, which write only within the three store rows around them.
  void ScanInside(std::uint64_t inside, int first, int i,
                  const std::uint8_t (&freeAround)[OceanStore], TLineEntries& line, TDraws& draws) {
    TInsideScan scan{inside, line.RightEntered - first};
    const TInsideRows rows{Cells[i] + first, Blockers.Row(i) + first, freeAround + first};
    for (;;) {
      draws = ScanPlainFish(draws, scan, rows, Breed, PlainBelow);
      if (scan.Rest == 0) break;
      const int j = std::countr_zero(scan.Rest) + first;
      scan.Rest &= scan.Rest - 1;
      line.RightEntered = scan.RightEntered + first;
      draws = ActAnywhere(i, j, freeAround[j], line, draws);
      scan.RightEntered = line.RightEntered - first;
    }
    line.RightEntered = scan.RightEntered + first;
  }

  struct TInsideRows {
    TCell* Cells;
    std::uint8_t* Blocked;
    const std::uint8_t* Free;
  };

  // Inside fish whose counters need neither the modulo of a stay nor lose their fish, up to the
  // first that does, which is left in the rest. A function of its own that takes the draws and the
  // rows by value, so that its loop has the registers to itself. The only fish of the line whose
  // free neighbours the fish before can change is the one two cells on; that it did is rare enough
  // for a branch, which spares every other fish the wait for the draw before it.
  [[gnu::noinline]] static TDraws ScanPlainFish(TDraws draws, TInsideScan& scan, TInsideRows rows,
                                                std::uint32_t breed, std::uint32_t plainBelow) {
    std::uint64_t rest = scan.Rest;
    int rightEntered = scan.RightEntered;
    for (; rest != 0; rest &= rest - 1) {
      const auto j = std::countr_zero(rest);
      const std::uint32_t counter = rows.Cells[j].FishOld;
      if (counter >= plainBelow) [[unlikely]]
        break;
      unsigned freeCells = rows.Free[j];
      if (rightEntered == j - 1) [[unlikely]] {
        KeepBranch();
        freeCells &= ~2u;
      }
      const std::uint64_t moves = StoreMoves[freeCells];
      const std::ptrdiff_t step = MoveStep(moves, draws.BelowUnlessZero(MoveCount(moves)));
      rows.Cells[j + step].FishNew = StoreCounter(counter + 1);
      rows.Blocked[j + step] = 1;
      rightEntered = step == 1 ? j + 1 : TLineEntries::NoCell;
      // One in every FishBreed - 1 moves at most: rare enough for a branch.
      if ((freeCells != 0) & (counter == breed - 1))
        rows.Cells[j].FishNew = StoreCounter(draws.Below(breed) + 1);
    }
    scan = {rest, rightEntered};
    return draws;
  }

  // Any fish, with the free neighbours its line showed at the start; the draws by value, as for
  // the inside fish.
  [[gnu::noinline]] TDraws ActAnywhere(int i, int j, unsigned freeCells, TLineEntries& line,
                                       TDraws draws) {
    const int left = j == 1 ? Size : j - 1;
    const int right = j == Size ? 1 : j + 1;
    if (line.RightEntered == left || line.Has(left)) freeCells &= ~2u;
    if (line.Has(right)) freeCells &= ~4u;
    const std::uint32_t counter = Cells[i][j].FishOld;
    const std::uint64_t moves = StoreMoves[freeCells];
    const std::uint32_t chosen =
        StoreNeighbour(MoveStep(moves, draws.BelowUnlessZero(MoveCount(moves))));
    const bool moved = freeCells != 0;
    const std::uint8_t entered = moved ? StoreCounter(counter + 1) : Stayed(counter);
    const bool stillBlocked = !moved || entered != 0;
    const TCellIndex target = IntoInterior(i, j, chosen, Size);
    Cells[target.I][target.J].FishNew = entered;
    Blockers.Enter(target, stillBlocked);
    FishNewEdges.Note(target.I, target.J);
    const bool alongLine = chosen == 1 || chosen == 2;
    if (alongLine && stillBlocked) line.Add(target.J);
    line.RightEntered = chosen == 2 && stillBlocked ? target.J : TLineEntries::NoCell;
    // Also carries earlier stays and newborns on edges into the halo, which the shark phase reads.
    if (moved && FishNewEdges.Pending()) RefreshHalo();
    // Like a stay on an edge, a newborn there reaches the halo only with the next refresh, if
    // any comes in this chronon.
    if (moved && counter == Breed - 1) {
      Cells[i][j].FishNew = Newborn(draws);
      FishNewEdges.Note(i, j);
    }
    return draws;
  }

  // The newborn stays in the cell its parent left.
  std::uint8_t Newborn(TDraws& draws) const { return StoreCounter(draws.Below(Breed) + 1); }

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
  // Below it a counter stays a plain counter: one more is neither 256 nor above the breeding time.
  const std::uint32_t PlainBelow;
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
