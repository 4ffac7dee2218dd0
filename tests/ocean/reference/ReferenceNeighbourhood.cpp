#include "ReferenceNeighbourhood.h"

#include "Parameters.h"
#include "Random.h"

namespace Reference {

namespace {
constexpr std::array<TCellIndex, 4> NeighbourSteps{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

int IntoInterior(int index) {
  if (index == 0) return FieldSize;
  if (index == FieldSize + 1) return 1;
  return index;
}
} // namespace

TCandidates::TCandidates(const TCellGrid& cells, TCellIndex cell, TTest isCandidate) {
  for (const TCellIndex step : NeighbourSteps) {
    const TCellIndex neighbour{cell.I + step.I, cell.J + step.J};
    if (isCandidate(cells[neighbour.I][neighbour.J])) Found[Size++] = neighbour;
  }
}

TCellIndex TCandidates::Choose() const {
  const TCellIndex chosen = Found[Random(Size)];
  return {IntoInterior(chosen.I), IntoInterior(chosen.J)};
}

} // namespace Reference
