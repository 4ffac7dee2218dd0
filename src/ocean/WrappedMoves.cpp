/*
 * Precomputes the steps to the neighbours in each index byte's set, so that a mover on an edge
 * needs only a lookup and no wrap test.
 */
#include "WrappedMoves.h"

#include "Neighbourhood.h"

void TWrappedMoves::Build(int fieldSize, int stride) {
  const std::int32_t across = (fieldSize - 1) * stride;
  const std::int32_t along = fieldSize - 1;
  for (unsigned index = 0; index < Moves.size(); ++index) {
    const unsigned set = index & 15;
    const unsigned cellKind = index >> CellKindShift & 3;
    const unsigned lineKind = index >> LineKindShift;
    // In the order of NeighbourTables, and in fifth place the cell itself.
    const std::array<std::int32_t, 5> steps{(lineKind & FirstOfLine) != 0 ? across : -stride,
                                            (cellKind & FirstOfLine) != 0 ? along : -1,
                                            (cellKind & LastOfLine) != 0 ? -along : 1,
                                            (lineKind & LastOfLine) != 0 ? -across : stride, 0};
    const auto& members = NeighbourTables::Members[set];
    TWrappedMove move{{}, members.Count};
    // The empty set takes its step 0 from the fifth entry.
    for (unsigned rank = 0; rank < 4; ++rank) move.Steps[rank] = steps[members.Neighbour[rank]];
    Moves[index] = move;
  }
  FieldSize = fieldSize;
  Stride = stride;
}
