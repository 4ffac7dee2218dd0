// Which entries of the store a fish may not enter, one byte each, and the free neighbours of each
// line's cells as its scan begins: what the fish phase tests before every move.
#pragma once

#include "CellLayers.h"
#include "WrappedMoves.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The entries of the store a fish may not enter: those that held a fish or a shark when the
// chronon began, and those a fish has entered since. One byte each, apart from the cells, so that
// the free test reads no word of which another fish has just written one byte. Only the interior
// entries are kept up to date: neighbours across an edge are read on the opposite edge. Behind
// them, at a fixed distance, lie the free neighbours of each line's cells as its scan began, so
// that one pointer serves both.
class TFishBlockers {
public:
  // room keeps the bytes; it grows only when the store has grown.
  TFishBlockers(const TCellGrid& cells, std::vector<std::uint8_t>& room);

  // Entry j of the row is the blocker of cell (i, j), entry j + FreeOffset() its free neighbours.
  std::uint8_t* Row(int i) { return Bytes + static_cast<std::ptrdiff_t>(i) * Stride; }
  std::ptrdiff_t FreeOffset() const { return Entries; }

  // The free neighbours of every cell of line i as the entries stand now, bit d for the d-th
  // neighbour, with the kinds of the cell and its line above them. While the line is scanned, the
  // lines beside it change only in cells its own fish enter, which no other fish of the line reads.
  void FreeAround(int i, int size);

private:
  int Stride;
  std::ptrdiff_t Entries;
  std::uint8_t* Bytes;
};
