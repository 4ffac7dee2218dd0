#include "ChrononDraws.h"
#include "FishBlockers.h"
#include "Neighbourhood.h"
#include "OccupiedCells.h"
#include "Phases.h"
#include "WrappedMoves.h"

#include <bit>

namespace {
// Keeps the compiler from turning the conditional statement it stands in into a select: a select
// would make the next fish wait for the draw of the one before, which a predicted branch does not.
// Worth about 5 % of a chronon.
inline void KeepBranch() { asm volatile(""); }

// One line while its fish are moved: its cells and blockers, and what its own fish have done
// that the free neighbours taken as it began do not show. Within the line, a fish entering the
// cell ahead of it by one step takes a free neighbour from the fish two cells on; AheadEntered
// notes that cell, and every other change is written into the free neighbours themselves.
struct TLineScan {
  static constexpr int NoCell = -1000;

  TCell* Cells;
  std::uint8_t* Blocked;
  std::ptrdiff_t FreeOffset;
  int AheadEntered = NoCell; // the cell the fish before entered by one step ahead
  int LastMoved = 0;         // the cell of the line's last fish that moved, 0 for none yet

  std::uint8_t& Free(int j) { return Blocked[j + FreeOffset]; }
};

// Whether a fish moves follows its random surroundings, so each fish is handled without branching
// on it: a fish that stays "moves" into its own cell, and a draw that does not happen has the
// bound 0. Nearly every fish goes through one plain loop; the first two of a line, whose steps
// back wrap round to its far end, and those whose counters need more than one added, through a
// general function.
template <class TDraws> class TFishMoves {
public:
  explicit TFishMoves(TOceanState& ocean)
      : Cells(ocean.Cells), Blockers(ocean.Cells, ocean.FishBlockerBytes),
        Moves(ocean.MoveTables.Table()), Size(ocean.FieldSize()),
        Breed(std::uint32_t(ocean.Settings.FishBreed)), PlainBelow(std::min(Breed, 255u)) {}

  // Moves the fish of line i; returns the cell of its last fish that moved, or 0. The draws come
  // from the caller's own variable rather than a member, which the compiler could not keep in
  // registers while bytes of the ocean are written.
  int ScanLine(int i, const TOccupiedCells::TLine& fish, TDraws& draws) {
    TLineScan line{Cells[i], Blockers.Row(i), FreeOffset};
    Blockers.FreeAround(i, Size);
    std::uint64_t first = fish.Word(0);
    for (; (first & 0b110) != 0; first &= first - 1)
      draws = ActAnywhere(line, std::countr_zero(first), draws);
    ScanWord(line, first, 0, draws);
    for (int w = 1; w < fish.Words(); ++w) ScanWord(line, fish.Word(w), 64 * w, draws);
    return line.LastMoved;
  }

private:
  // Where the plain loop over one word of a line's bits stands: the fish still to come, and the
  // cells of the line's record, counted from the word's first cell.
  struct TPlainScan {
    std::uint64_t Rest;
    int AheadEntered;
    int LastMoved;
  };

  // The fish of one word from the third cell of the line on, cells counted from first on.
  void ScanWord(TLineScan& line, std::uint64_t fish, int first, TDraws& draws) {
    TPlainScan scan{fish, line.AheadEntered - first, line.LastMoved - first};
    for (;;) {
      draws = ScanPlainFish(draws, scan, line.Cells + first, line.Blocked + first, this);
      if (scan.Rest == 0) break;
      const int j = std::countr_zero(scan.Rest) + first;
      scan.Rest &= scan.Rest - 1;
      line.AheadEntered = scan.AheadEntered + first;
      line.LastMoved = scan.LastMoved + first;
      draws = ActAnywhere(line, j, draws);
      scan.AheadEntered = line.AheadEntered - first;
      scan.LastMoved = line.LastMoved - first;
    }
    line.AheadEntered = scan.AheadEntered + first;
    line.LastMoved = scan.LastMoved + first;
  }

  // Fish whose counters need neither the modulo of a stay nor lose their fish, up to the first
  // that does, which is left in the rest. A function of its own that takes the draws and the rows
  // by value, so that its loop has the registers to itself, and hands back where it stopped
  // through a record it reads once and writes once; what else it needs it reads from the phase
  // when it needs it. Everything a fish needs is read before it writes a byte, which the compiler
  // must assume could change anything. The only fish of the line whose free neighbours the fish
  // before can change is the one two cells on; that it did is rare enough for a branch, which
  // spares every other fish the wait for the draw before it. With every fish through ActAnywhere
  // instead, a chronon takes about 1.6 times as long.
  [[gnu::noinline]] static TDraws ScanPlainFish(TDraws draws, TPlainScan& scan, TCell* cells,
                                                std::uint8_t* blocked, const TFishMoves* phase) {
    std::uint64_t rest = scan.Rest;
    int aheadEntered = scan.AheadEntered;
    auto lastMoved = static_cast<unsigned>(scan.LastMoved);
    for (; rest != 0; rest &= rest - 1) {
      const auto j = std::countr_zero(rest);
      const std::uint32_t counter = cells[j].FishOld;
      if (counter >= phase->PlainBelow) [[unlikely]]
        break;
      unsigned freeCells = blocked[j + phase->FreeOffset];
      if (aheadEntered == j - 1) [[unlikely]] {
        KeepBranch();
        freeCells &= ~2u;
      }
      const TWrappedMove& move = phase->Moves[freeCells];
      const bool moved = move.Count != 0;
      const bool bears = moved & (counter == phase->Breed - 1);
      lastMoved = Choose(moved, static_cast<unsigned>(j), lastMoved);
      const std::ptrdiff_t step = WrappedStep(move, draws.BelowUnlessZero(move.Count));
      aheadEntered = step == 1 ? j + 1 : TLineScan::NoCell;
      cells[j + step].FishNew = StoreCounter(counter + 1);
      blocked[j + step] = 1;
      // One in every FishBreed - 1 moves at most: rare enough for a branch.
      if (bears) cells[j].FishNew = phase->Newborn(draws);
    }
    scan = {rest, aheadEntered, static_cast<int>(lastMoved)};
    return draws;
  }

  // Any fish of the line; the draws by value, as for the plain loop.
  [[gnu::noinline]] TDraws ActAnywhere(TLineScan& line, int j, TDraws draws) {
    unsigned freeCells = line.Free(j);
    if (line.AheadEntered == j - 1) freeCells &= ~2u;
    const std::uint32_t counter = line.Cells[j].FishOld;
    const TWrappedMove& move = Moves[freeCells];
    const std::uint32_t rank = draws.BelowUnlessZero(move.Count);
    const std::ptrdiff_t step = WrappedStep(move, rank);
    const bool moved = move.Count != 0;
    const std::uint8_t entered = moved ? StoreCounter(counter + 1) : Stayed(counter);
    // A fish whose counter was stored as 0 is gone and leaves the cell free.
    const bool blocked = !moved || entered != 0;
    line.Cells[j + step].FishNew = entered;
    line.Blocked[j + step] = blocked;
    line.AheadEntered = TLineScan::NoCell;
    if (moved) line.LastMoved = j;
    // A step that stays within the line's own row of the store is a move along the line.
    const std::ptrdiff_t target = j + step;
    if (moved && blocked && target > 0 && target <= Size) EnteredAlong(line, int(target));
    if (moved && counter == Breed - 1) line.Cells[j].FishNew = Newborn(draws);
    return draws;
  }

  // A cell of the line a fish has entered: it is no longer free to the fish on either side.
  void EnteredAlong(TLineScan& line, int cell) const {
    line.Free(cell == Size ? 1 : cell + 1) &= ~2u;
    line.Free(cell == 1 ? Size : cell - 1) &= ~4u;
  }

  // The newborn stays in the cell its parent left.
  std::uint8_t Newborn(TDraws& draws) const { return StoreCounter(draws.Below(Breed) + 1); }

  // Only a counter above a breeding time lowered during a run needs the modulo.
  std::uint8_t Stayed(std::uint32_t counter) const {
    if (counter >= Breed) [[unlikely]]
      return StoreCounter(counter % Breed + 1);
    return StoreCounter(counter + 1);
  }

  TCellGrid& Cells;
  TFishBlockers Blockers;
  const std::ptrdiff_t FreeOffset = Blockers.FreeOffset();
  const TWrappedMove* const Moves; // the ocean's table for its field size
  const int Size;
  const std::uint32_t Breed; // at least 2
  // Below it a counter stays a plain counter: one more is neither 256 nor above the breeding time.
  const std::uint32_t PlainBelow;
};

// The FishNew halo as it stands when it is brought up to date after every move: it misses exactly
// the fish that stayed or were born on an edge after the phase's last move (lastMove {0, 0} when
// none moved). Those of them that hold a fish are noted as stale, for the
// shark phase.
void SettleFishNewHalo(TOceanState& ocean, TCellIndex lastMove, TStaleEdges& fishNewEdges) {
  const int size = ocean.FieldSize();
  TStaleEdges unseen(size);
  const auto afterLastMove = [&](int i, int j) {
    const TCell& cell = ocean.Cells[i][j];
    if (cell.FishOld == 0 || cell.FishNew == 0) return;
    unseen.Note(i, j);
    fishNewEdges.Note(i, j);
  };
  for (int i = std::max(lastMove.I, 1); i <= size; ++i) {
    const int from = i == lastMove.I ? std::max(lastMove.J, 1) : 1;
    if (i == 1 || i == size) {
      for (int j = from; j <= size; ++j) afterLastMove(i, j);
    } else {
      if (from == 1) afterLastMove(i, 1);
      afterLastMove(i, size);
    }
  }
  ocean.RefreshHalo(&TCell::FishNew);
  unseen.Refresh(
      [&ocean](int haloI, int haloJ, int, int) { ocean.Cells[haloI][haloJ].FishNew = 0; });
}
} // namespace

template <class TDraws>
void FishPhase(TOceanState& ocean, TStaleEdges& fishNewEdges, TDraws& draws) {
  TFishMoves<TDraws> fish(ocean);
  const TOccupiedCells found(ocean.Cells, ocean.FieldSize(), FishOldBits, ocean.RowBitWords);
  TDraws phaseDraws = draws;
  TCellIndex lastMove{0, 0};
  found.ForEachLine([&](int i, const auto& line) {
    if (const int j = fish.ScanLine(i, line, phaseDraws); j != 0) lastMove = {i, j};
  });
  draws = phaseDraws;
  SettleFishNewHalo(ocean, lastMove, fishNewEdges);
}

template void FishPhase(TOceanState&, TStaleEdges&, TGeneratorDraws&);
template void FishPhase(TOceanState&, TStaleEdges&, TSourceDraws&);
