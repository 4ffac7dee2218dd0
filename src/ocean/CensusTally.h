// The census of a run of cells, counted over whole words into plain local integers: stores through
// the one-byte members of a cell may alias anything, so a count kept in the ocean would be reloaded
// for every cell and no loop would become vector code. A cell with a fish and a shark counts as a
// fish, so the sharks are the cells without a fish that are not empty.
#pragma once

#include "CellLayers.h"

#include <cstdint>

// The cells without a fish and the empty ones are what is counted, since a test for zero is one
// vector comparison and a test for anything else two.
struct TCensusTally {
  std::int32_t Cells = 0;
  std::int32_t WithoutFish = 0;
  std::int32_t Empty = 0;

  std::int32_t Fish() const { return Cells - WithoutFish; }
  std::int32_t Sharks() const { return WithoutFish - Empty; }

  // One cell, by its old layers.
  void Count(std::uint32_t word) {
    ++Cells;
    WithoutFish += (word & FishOldBits) == 0;
    Empty += (word & OldBits) == 0;
  }

  void Add(const TCensusTally& part) {
    Cells += part.Cells;
    WithoutFish += part.WithoutFish;
    Empty += part.Empty;
  }
};
