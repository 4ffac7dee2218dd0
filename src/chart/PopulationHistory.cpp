#include "PopulationHistory.h"

#include <algorithm>

TPopulationHistory::TPopulationHistory() : FEnvelope(std::make_unique<TCensusEnvelope>()) {}

// The row store keeps its memory: a new start soon needs it again.
void TPopulationHistory::Clear() {
  FRows.clear();
  FOldest = 0;
  FRecorded = 0;
  *FEnvelope = TCensusEnvelope();
}

void TPopulationHistory::Record(const TOceanCensus& census) {
  if (FRecorded > 0 && FEnvelope->Last().Chronon == census.Chronon) return;
  ++FRecorded;
  FEnvelope->Add(census);
  if (FRows.size() < FullRows) {
    // Grown exactly to the bound rather than by doubling past it.
    if (FRows.size() == FRows.capacity()) FRows.reserve(std::min(FullRows, 2 * FRows.size() + 1));
    FRows.push_back(census);
    return;
  }
  FRows[FOldest] = census;
  FOldest = (FOldest + 1) % FullRows;
}

std::size_t TPopulationHistory::Bytes() const {
  return sizeof(*this) + FRows.capacity() * sizeof(TOceanCensus) + sizeof(TCensusEnvelope);
}
