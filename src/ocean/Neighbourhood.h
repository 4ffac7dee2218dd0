// The four neighbours of a cell are always taken in the order left, above, below, right, and a
// random choice among k of them takes the (Random(k) + 1)-th in that order. Neighbours are read
// at plain indices, which at the edge of the interior land in the halo; a chosen neighbour is
// mapped back into the interior before anything is written to it.
#pragma once

#include "CellLayers.h"

#include <array>

struct TCellIndex {
  int I;
  int J;
};

class TCandidates {
public:
  using TTest = bool (*)(const TCell&);

  // The neighbours of cell whose entries pass isCandidate.
  TCandidates(const TCellGrid& cells, TCellIndex cell, TTest isCandidate);

  int Count() const { return Size; }
  // Draws Random(Count()) and returns that candidate's interior cell; Count() must be at least 1.
  TCellIndex Choose() const;

private:
  std::array<TCellIndex, 4> Found{};
  int Size = 0;
};
