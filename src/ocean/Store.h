// A square store of entries, row after row, indexed store[i][j]: the ocean's cells or hunger with
// their halo. Its side is FieldSize + 3, the halo and one spare entry on each line, and at least
// OceanStore, so that every small field is laid out as the window's is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

constexpr int OceanStore = 75;
constexpr int LargestFieldSize = 4096;

constexpr int StoreSide(int fieldSize) { return std::max(fieldSize + 3, OceanStore); }

template <class TEntry> class TStore {
public:
  explicit TStore(int side = OceanStore) { Resize(side); }

  // Every entry 0, at the new side; the memory is kept when the side stays.
  void Resize(int side) {
    Side = side;
    Entries.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), TEntry{});
  }

  int Stride() const { return Side; }
  TEntry* operator[](int i) { return Entries.data() + static_cast<std::ptrdiff_t>(i) * Side; }
  const TEntry* operator[](int i) const {
    return Entries.data() + static_cast<std::ptrdiff_t>(i) * Side;
  }
  TEntry* Data() { return Entries.data(); }
  const TEntry* Data() const { return Entries.data(); }
  std::size_t Size() const { return Entries.size(); }

private:
  int Side = 0;
  std::vector<TEntry> Entries;
};
