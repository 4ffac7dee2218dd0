#include "Bookkeeping.h"

#include "CellLayers.h"
#include "CensusTally.h"
#include "CounterWrap.h"
#include "FieldShape.h"
#include "VectorClones.h"

#include <cstring>

namespace {
// The old layers of a word copied into its new ones, and the other way round.
std::uint32_t Staged(std::uint32_t word) { return (word & OldBits) | OldToNew(word & OldBits); }
std::uint32_t Committed(std::uint32_t word) { return (word & NewBits) | NewToOld(word & NewBits); }

// Calls change(i, first, end) for the cells [first, end) of every row i of the store: the halo and
// spare entries of a row apart from its interior, so that each loop is one that vectorizes.
// Always inlined, so that it is compiled for the same processors as the pass that calls it.
template <class TChange>
[[gnu::always_inline]] inline void ForEachRowPart(int fieldSize, TChange change) {
  WithFieldSize(
      fieldSize, [&](auto size) __attribute__((always_inline)) {
        // The store's side follows from the field size, so that it is a constant along with it.
        const int side = StoreSide(size);
        for (int i = 0; i < side; ++i) {
          if (i < 1 || i > size) {
            change(i, 0, side, false);
            continue;
          }
          change(i, 0, 1, false);
          change(i, 1, size + 1, true);
          change(i, size + 1, side, false);
        }
      });
}
} // namespace

// Committing a staged word changes nothing, and in a staged word the wrap and the census see the
// same counters in the old layers as in the new ones: so the old layers alone are counted and
// wrapped, and then staged.
NERIM_VECTOR_CLONES void StageCountWrapAndCommit(TOceanState& ocean) {
  const TCounterWrap wrap(ocean.Settings);
  TCensusTally census;
  ForEachRowPart(ocean.FieldSize(), [&](int i, int first, int end, bool interior) {
    TCell* const row = ocean.Cells[i];
    if (!interior) {
      for (int j = first; j < end; ++j) SetCellWord(row[j], Staged(CellWord(row[j])));
      return;
    }
    TCensusTally line; // a local of the loop, which the stores to the row cannot touch
    for (int j = first; j < end; ++j) {
      const std::uint32_t old = CellWord(row[j]) & OldBits;
      line.Count(old);
      SetCellWord(row[j], Staged(wrap(old)));
    }
    census.Add(line);
  });
  ocean.FishCount = census.Fish();
  ocean.SharkCount = census.Sharks();
  std::memcpy(ocean.HungerNew.Data(), ocean.Hunger.Data(),
              sizeof(std::int32_t) * ocean.Hunger.Size());
}

// The starved hunger goes to both layers at once, which saves reading HungerNew a second time.
NERIM_VECTOR_CLONES void StarveAndCommit(TOceanState& ocean) {
  // Kept in one byte, as the window keeps it.
  const std::int32_t fastingTime = static_cast<std::uint8_t>(ocean.Settings.SharkStarve);
  ForEachRowPart(ocean.FieldSize(), [&](int i, int first, int end, bool interior) {
    TCell* const row = ocean.Cells[i];
    std::int32_t* const hungerNew = ocean.HungerNew[i];
    std::int32_t* const hunger = ocean.Hunger[i];
    if (!interior) {
      for (int j = first; j < end; ++j) SetCellWord(row[j], Committed(CellWord(row[j])));
      for (int j = first; j < end; ++j) hunger[j] = hungerNew[j];
      return;
    }
    for (int j = first; j < end; ++j) {
      const std::uint32_t word = CellWord(row[j]);
      SetCellWord(row[j], Committed(hungerNew[j] >= fastingTime ? word & ~SharkNewBits : word));
    }
    for (int j = first; j < end; ++j) {
      const std::int32_t left = hungerNew[j] >= fastingTime ? 0 : hungerNew[j];
      hungerNew[j] = left;
      hunger[j] = left;
    }
  });
}
