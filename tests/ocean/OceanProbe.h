// Views of an ocean that tests compare against hand-written expectations: the non-zero entries of
// a layer over the whole store (halo and spare entries included), the census as the board takes
// it, and the entries where two oceans, or two layers of one ocean, differ.
#pragma once

#include "OceanState.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct TEntry {
  int I;
  int J;
  std::int64_t Value;
  friend bool operator==(const TEntry&, const TEntry&) = default;
};
void PrintTo(const TEntry& entry, std::ostream* out);
using TEntries = std::vector<TEntry>;

// In index order: i ascending, then j ascending.
TEntries NonZero(const TOceanState& ocean, TCellLayer layer);
TEntries NonZero(const THungerGrid& layer);
// Every interior cell with the same value; empty for 0.
TEntries InteriorFilledWith(int fieldSize, std::int64_t value);
TEntries Sorted(TEntries entries);

struct TCensus {
  int Fish;
  int Sharks;
  friend bool operator==(const TCensus&, const TCensus&) = default;
};
void PrintTo(const TCensus& census, std::ostream* out);
// As the board counts the new layers: a cell with a fish counts as a fish only.
TCensus Census(const TOceanState& ocean);

// Human-readable descriptions of the first differing entries; empty when they agree.
std::vector<std::string> OceanDifferences(const TOceanState& actual, const TOceanState& expected);
std::vector<std::string> LayerDifferences(const TOceanState& ocean);

// The new layers take the old ones in every entry, or the other way round: the state a board
// update hands to a chronon, and the one it leaves behind.
void CopyOldIntoNew(TOceanState& ocean);
void CopyNewIntoOld(TOceanState& ocean);
