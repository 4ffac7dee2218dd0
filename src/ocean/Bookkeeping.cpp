#include "Bookkeeping.h"

#include "CellLayers.h"
#include "CensusTally.h"
#include "Parameters.h"
#include "VectorClones.h"

#include <cstring>

namespace {
// The counter wrap of the old fish and shark layers of one cell, as a change of its word, free of
// branches, so that a loop over a row of cells becomes vector code. The breeding times are kept as
// the bits a counter equal to them would have in its layer; a time outside 1..255 becomes a value
// with bits outside the layer, which no layer's bits equal. A shark counter wraps only in a cell
// without a fish, so its test compares both layers at once with the shark's breeding time alone; a
// counter that matches is turned into 1 by flipping exactly the bits in which the two differ.
class TCounterWrap {
public:
  TCounterWrap()
      : FishBreedBits(InLayer(FishBreed, FishOldBits)),
        SharkBreedBits(InLayer(SharkBreed, SharkOldBits)),
        FishFlip((FishBreedBits ^ OneEach) & FishOldBits),
        SharkFlip((SharkBreedBits ^ OneEach) & SharkOldBits) {}

  std::uint32_t operator()(std::uint32_t word) const {
    const bool fishWraps = (word & FishOldBits) == FishBreedBits;
    const bool sharkWraps = (word & OldBits) == SharkBreedBits;
    return word ^ (FishFlip & AllOrNone(fishWraps)) ^ (SharkFlip & AllOrNone(sharkWraps));
  }

private:
  // A mask rather than a choice, which the compiler would turn into a blend of two whole words.
  static std::uint32_t AllOrNone(bool condition) { return 0u - std::uint32_t{condition}; }

  static constexpr std::uint32_t OneEach = std::bit_cast<std::uint32_t>(TCell{1, 1, 1, 1});

  static std::uint32_t InLayer(std::int32_t breedingTime, std::uint32_t layerBits) {
    if (breedingTime < 1 || breedingTime > 255) return ~layerBits;
    return layerBits & (OneEach * static_cast<std::uint32_t>(breedingTime));
  }

  std::uint32_t FishBreedBits;
  std::uint32_t SharkBreedBits;
  std::uint32_t FishFlip;
  std::uint32_t SharkFlip;
};
// The old layers of a word copied into its new ones, and the other way round.
std::uint32_t Staged(std::uint32_t word) { return (word & OldBits) | OldToNew(word & OldBits); }
std::uint32_t Committed(std::uint32_t word) { return (word & NewBits) | NewToOld(word & NewBits); }

// Calls change(i, first, end) for the cells [first, end) of every row i of the store: the halo and
// spare entries of a row apart from its interior, so that each loop is one that vectorizes.
// Always inlined, so that it is compiled for the same processors as the pass that calls it.
template <class TChange>
[[gnu::always_inline]] inline void ForEachRowPart(int fieldSize, TChange change) {
  for (int i = 0; i < OceanStore; ++i) {
    if (i < 1 || i > fieldSize) {
      change(i, 0, OceanStore, false);
      continue;
    }
    change(i, 0, 1, false);
    change(i, 1, fieldSize + 1, true);
    change(i, fieldSize + 1, OceanStore, false);
  }
}
} // namespace

// Committing a staged word changes nothing, and in a staged word the wrap and the census see the
// same counters in the old layers as in the new ones: so the old layers alone are counted and
// wrapped, and then staged.
NERIM_VECTOR_CLONES void StageCountWrapAndCommit(TOcean& ocean) {
  const TCounterWrap wrap;
  TCensusTally census;
  ForEachRowPart(FieldSize, [&](int i, int first, int end, bool interior) {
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
  std::memcpy(ocean.HungerNew, ocean.Hunger, sizeof(THungerGrid));
}

// The starved hunger goes to both layers at once, which saves reading HungerNew a second time.
NERIM_VECTOR_CLONES void StarveAndCommit(TOcean& ocean) {
  const std::int32_t fastingTime = SharkStarve;
  ForEachRowPart(FieldSize, [&](int i, int first, int end, bool interior) {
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
