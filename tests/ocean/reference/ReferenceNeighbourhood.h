// The four neighbours of a cell in the order left, above, below, right, read at plain indices
// through the halo; a random choice among k of them takes the (Random(k) + 1)-th in that order,
// mapped back into the interior.
#pragma once

#include "Random.h"
#include "ReferenceLayers.h"

#include <array>

namespace Reference {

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
  // Draws Random(Count()) and returns that candidate's interior cell in a field of the given size;
  // Count() must be at least 1.
  TCellIndex Choose(TOceanRandom& random, int fieldSize) const;

private:
  std::array<TCellIndex, 4> Found{};
  int Size = 0;
};

} // namespace Reference
