// The model's own record of an ocean, which its passes and its own tests work on; every front end
// holds a TOcean (Ocean.h), which keeps one of these to itself.
//
// Cells and shark hunger in square stores sized for the field, indexed Cells[i][j]. The
// interior is 1..FieldSize in both indices. The first index is the board's column (it runs left to
// right on the screen), the second its row (top to bottom), so Cells[i] is a column, not a row.
// Around it lies the halo at 0 and FieldSize + 1: each halo entry is a copy of the interior entry
// on the opposite edge, only as fresh as that layer's last RefreshHalo, so that neighbours can be
// read at plain indices. The corners of the halo and everything beyond it are never read and stay
// 0.
//
// Each kind has two layers: a chronon reads the old ones (FishOld, SharkOld, Hunger) and writes the
// new ones (FishNew, SharkNew, HungerNew); the bookkeeping copies them into each other, and after a
// completed board update both are equal. A breeding counter of 0 means no creature; counters are
// computed in 32 bits and stored modulo 256, so a counter that reaches 256 loses its creature.
//
// An ocean carries everything a run needs besides: its settings, its random source and the move
// tables of its field size, so that oceans side by side share nothing.
#pragma once

#include "ModelSettings.h"
#include "Random.h"
#include "Store.h"
#include "WrappedMoves.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

struct TCell {
  std::uint8_t FishOld;
  std::uint8_t FishNew;
  std::uint8_t SharkOld;
  std::uint8_t SharkNew;
};

using TCellLayer = std::uint8_t TCell::*;
using TCellGrid = TStore<TCell>;
using THungerGrid = TStore<std::int32_t>;

// What one cell holds, as a hand puts it down.
enum class TCellKind { Water, Fish, Shark };

// What a board update shows: the chronon the old layers hold, and its fish and sharks.
struct TOceanCensus {
  std::int32_t Chronon;
  std::int32_t Fish;
  std::int32_t Sharks;
  friend bool operator==(const TOceanCensus&, const TOceanCensus&) = default;
};

class TOceanState {
public:
  TCellGrid Cells;
  THungerGrid Hunger;
  THungerGrid HungerNew;
  std::int32_t SharkCount = 0;
  std::int32_t FishCount = 0;
  std::int32_t Chronon = 0;
  TModelSettings Settings;
  TOceanRandom RandomSource;

  // The side of the ocean as its stores were laid out at the last reset: a new field size setting
  // takes effect with the next one.
  int FieldSize() const { return LaidOutSize; }
  // A draw from this ocean's random source.
  std::int32_t Random(std::int32_t n) { return RandomSource.Random(n); }

  // Empties every entry, halo and spare ones included, with the stores laid out anew for the field
  // size setting (1 to LargestFieldSize); Chronon 1. The census counters keep the last census. A
  // new field size takes effect here.
  void ResetOcean();
  // Copies the opposite interior edges of one layer into its halo, corners excluded.
  void RefreshHalo(TCellLayer layer);
  void RefreshHalo(THungerGrid& layer);
  // The same for all four layers of the cells at once.
  void RefreshCellHalo();

  // A new random population in the old layers: the fish share, then the shark share of the cells
  // still free. Stops early when no free interior cell is left. giveWay, when given, is called
  // after every SeedingStride positions drawn, so that a front end can let Ctrl-C end the seeding
  // of a large ocean; it may end it by throwing, which leaves the ocean to be seeded again.
  void SeedOcean(const std::function<void()>& giveWay = {});
  static constexpr std::int64_t SeedingStride = 1 << 16;

  // A board update's work on the ocean, in two halves around what the board shows:
  //   BeginUpdate: the new layers take the old ones, the census counts them, every breeding counter
  //     equal to its breeding time starts again at 1, and the old layers take the result. It
  //     returns the census (also kept in FishCount and SharkCount), which is what the board shows.
  //   Advance: the next chronon (NextChronon), Chronon raised by one, the starved sharks removed,
  //     and the old layers take the result. Only an update with a step calls it.
  // Between the two the layers are equal, so the board may paint from either.
  TOceanCensus BeginUpdate();
  void Advance();
  // Puts a newborn creature into interior cell (i, j), or water: a fish or shark with breeding
  // counter 1, a shark with hunger 1, in the old and the new layers alike, whatever the cell held.
  // Call it between two board updates; the next one counts and shows it.
  void PutCell(int i, int j, TCellKind kind);
  // The stop on extinction, judged by the last census: no fish, or a fish in every interior cell.
  // The sharks play no part.
  bool FishExtinctOrFull() const;

  // One chronon from the old layers into the new ones: fish phase, then shark phase, the sharks'
  // rules as Settings.Variant2 chooses.
  void NextChronon();

  // The moves of this ocean's field size, brought up to date by each chronon.
  TWrappedMoves MoveTables;
  // Room the chronon works in, kept between chronons so that none allocates: the fish phase's
  // blockers and free neighbours, and the occupied cells of each row of the store as bits.
  std::vector<std::uint8_t> FishBlockerBytes;
  std::vector<std::uint64_t> RowBitWords;

private:
  int LaidOutSize = TModelSettings{}.FieldSize;
};
