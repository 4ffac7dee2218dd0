/*
 * Tests neighbours at unwrapped indices and wraps only the chosen one, so choices depend on the
 * halo as last refreshed while the result is an interior cell.
 */
#include "ReferenceNeighbourhood.h"

namespace Reference {

namespace {
constexpr std::array<TCellIndex, 4> NeighbourSteps{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

int IntoInterior(int index, int fieldSize) {
  if (index == 0) return fieldSize;
  if (index == fieldSize + 1) return 1;
  return index;
}
} // namespace

TCandidates::TCandidates(const TCellGrid& cells, TCellIndex cell, TTest isCandidate) {
  for (const TCellIndex step : NeighbourSteps) {
    const TCellIndex neighbour{cell.I + step.I, cell.J + step.J};
    if (isCandidate(cells[neighbour.I][neighbour.J])) Found[Size++] = neighbour;
  }
}

TCellIndex TCandidates::Choose(TOceanRandom& random, int fieldSize) const {
  // In a field of 72, drawing 1 from (0,5) and (1,4) gives (1,4); drawing 0 gives (72,5).
  const TCellIndex chosen = Found[random.Random(Size)];
  return {IntoInterior(chosen.I, fieldSize), IntoInterior(chosen.J, fieldSize)};
}

} // namespace Reference
