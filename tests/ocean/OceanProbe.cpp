/*
 * Turns an ocean's state into sorted lists, counts and texts that a test can compare, and copies
 * layers to set up expected states. CellEntry and HungerEntry hide the storage of a layer behind a
 * function of (i, j), so one scan serves cell layers and hunger grids alike. The scans and copies
 * run over indices 0 to OceanStore - 1, whereas Census and InteriorFilledWith stay within 1 to the
 * field size.
 */
#include "OceanProbe.h"

#include <algorithm>

namespace {
constexpr std::size_t MaxReported = 12;

template <class TEntryAt> TEntries NonZeroEntries(TEntryAt entryAt) {
  TEntries entries;
  for (int i = 0; i < OceanStore; ++i) {
    for (int j = 0; j < OceanStore; ++j) {
      if (entryAt(i, j) != 0) entries.push_back({i, j, entryAt(i, j)});
    }
  }
  return entries;
}

// Found accumulates over successive Compare calls, so the limit is shared: twelve differences in
// the first layer leave no room for later ones. An empty Found still means that all compared
// entries agree.
class TDifferences {
public:
  template <class TActual, class TExpected>
  void Compare(const char* layer, TActual actual, TExpected expected) {
    for (int i = 0; i < OceanStore; ++i) {
      for (int j = 0; j < OceanStore; ++j) {
        Note(layer, i, j, actual(i, j), expected(i, j));
      }
    }
  }
  std::vector<std::string> Found;

private:
  void Note(const char* layer, int i, int j, std::int64_t actual, std::int64_t expected) {
    if (actual == expected || Found.size() == MaxReported) return;
    Found.push_back(std::string(layer) + "[" + std::to_string(i) + "][" + std::to_string(j) +
                    "] is " + std::to_string(actual) + ", expected " + std::to_string(expected));
  }
};

// The function returned refers to the ocean, which must outlive it. Widening to 64 bits gives cell
// and hunger entries one type.
auto CellEntry(const TOceanState& ocean, TCellLayer layer) {
  return [&ocean, layer](int i, int j) -> std::int64_t { return ocean.Cells[i][j].*layer; };
}

auto HungerEntry(const THungerGrid& grid) {
  return [&grid](int i, int j) -> std::int64_t { return grid[i][j]; };
}
} // namespace

void PrintTo(const TEntry& entry, std::ostream* out) {
  *out << "[" << entry.I << "][" << entry.J << "]=" << entry.Value;
}

TEntries NonZero(const TOceanState& ocean, TCellLayer layer) {
  return NonZeroEntries(CellEntry(ocean, layer));
}

TEntries NonZero(const THungerGrid& layer) { return NonZeroEntries(HungerEntry(layer)); }

TEntries InteriorFilledWith(int fieldSize, std::int64_t value) {
  TEntries entries;
  // NonZero never lists zeros, so a value of 0 must yield an empty list for the two to compare
  // equal.
  for (int i = 1; i <= fieldSize && value != 0; ++i) {
    for (int j = 1; j <= fieldSize; ++j) entries.push_back({i, j, value});
  }
  return entries;
}

// Lets a test list entries in the order of the moves: (3,5), (6,5), (5,7) becomes (3,5), (5,7),
// (6,5), the order NonZero produces.
TEntries Sorted(TEntries entries) {
  std::sort(entries.begin(), entries.end(),
            [](const TEntry& a, const TEntry& b) { return a.I != b.I ? a.I < b.I : a.J < b.J; });
  return entries;
}

void PrintTo(const TCensus& census, std::ostream* out) {
  *out << census.Fish << " fish, " << census.Sharks << " sharks";
}

TCensus Census(const TOceanState& ocean) {
  TCensus census{0, 0};
  // The halo is left out, as its copies of edge cells would be counted twice.
  for (int i = 1; i <= ocean.FieldSize(); ++i) {
    for (int j = 1; j <= ocean.FieldSize(); ++j) {
      if (ocean.Cells[i][j].FishNew != 0) {
        ++census.Fish;
      } else if (ocean.Cells[i][j].SharkNew != 0) {
        ++census.Sharks;
      }
    }
  }
  return census;
}

// Chronon, the settings and the stored counts are not compared; a test checks those itself.
std::vector<std::string> OceanDifferences(const TOceanState& actual, const TOceanState& expected) {
  TDifferences differences;
  for (const auto& [name, layer] :
       {std::pair{"FishOld", &TCell::FishOld}, std::pair{"FishNew", &TCell::FishNew},
        std::pair{"SharkOld", &TCell::SharkOld}, std::pair{"SharkNew", &TCell::SharkNew}}) {
    differences.Compare(name, CellEntry(actual, layer), CellEntry(expected, layer));
  }
  differences.Compare("Hunger", HungerEntry(actual.Hunger), HungerEntry(expected.Hunger));
  differences.Compare("HungerNew", HungerEntry(actual.HungerNew), HungerEntry(expected.HungerNew));
  return differences.Found;
}

// In the texts, "is" gives the old layer's value and "expected" the new one's.
std::vector<std::string> LayerDifferences(const TOceanState& ocean) {
  TDifferences differences;
  differences.Compare("FishOld/FishNew", CellEntry(ocean, &TCell::FishOld),
                      CellEntry(ocean, &TCell::FishNew));
  differences.Compare("SharkOld/SharkNew", CellEntry(ocean, &TCell::SharkOld),
                      CellEntry(ocean, &TCell::SharkNew));
  differences.Compare("Hunger/HungerNew", HungerEntry(ocean.Hunger), HungerEntry(ocean.HungerNew));
  return differences.Found;
}

namespace {
template <class TCopy> void ForEveryEntry(TOceanState& ocean, TCopy copy) {
  for (int i = 0; i < OceanStore; ++i) {
    for (int j = 0; j < OceanStore; ++j)
      copy(ocean.Cells[i][j], ocean.Hunger[i][j], ocean.HungerNew[i][j]);
  }
}
} // namespace

// Halo entries are copied as they stand, not refreshed from the opposite edge.
void CopyOldIntoNew(TOceanState& ocean) {
  ForEveryEntry(ocean, [](TCell& cell, std::int32_t& hunger, std::int32_t& hungerNew) {
    cell.FishNew = cell.FishOld;
    cell.SharkNew = cell.SharkOld;
    hungerNew = hunger;
  });
}

void CopyNewIntoOld(TOceanState& ocean) {
  ForEveryEntry(ocean, [](TCell& cell, std::int32_t& hunger, std::int32_t& hungerNew) {
    cell.FishOld = cell.FishNew;
    cell.SharkOld = cell.SharkNew;
    hunger = hungerNew;
  });
}
