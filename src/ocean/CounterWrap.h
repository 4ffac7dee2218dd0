// The board update's wrap of the breeding counters: a fish counter equal to the fish breeding
// time becomes 1, and a shark counter equal to the shark breeding time becomes 1 in a cell without
// a fish. Only the old layers are looked at and changed; the update stages them afterwards.
#pragma once

#include "BitCast.h"
#include "CellLayers.h"
#include "ModelSettings.h"

#include <cstdint>

// The counter wrap of the old fish and shark layers of one cell, as a change of its word, free of
// branches, so that a loop over a row of cells becomes vector code. The breeding times are kept as
// the bits a counter equal to them would have in its layer; a time outside 1..255 becomes a value
// with bits outside the layer, which no layer's bits equal. A shark counter wraps only in a cell
// without a fish, so its test compares both layers at once with the shark's breeding time alone; a
// counter that matches is turned into 1 by flipping exactly the bits in which the two differ.
class TCounterWrap {
public:
  explicit TCounterWrap(const TModelSettings& settings)
      : FishBreedBits(InLayer(settings.FishBreed, FishOldBits)),
        SharkBreedBits(InLayer(settings.SharkBreed, SharkOldBits)),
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

  static constexpr std::uint32_t OneEach = BitCast<std::uint32_t>(TCell{1, 1, 1, 1});

  static std::uint32_t InLayer(std::int32_t breedingTime, std::uint32_t layerBits) {
    if (breedingTime < 1 || breedingTime > 255) return ~layerBits;
    return layerBits & (OneEach * static_cast<std::uint32_t>(breedingTime));
  }

  std::uint32_t FishBreedBits;
  std::uint32_t SharkBreedBits;
  std::uint32_t FishFlip;
  std::uint32_t SharkFlip;
};
