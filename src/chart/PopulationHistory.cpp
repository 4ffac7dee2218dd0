#include "PopulationHistory.h"

// The row store is taken whole at the start, so that recording never allocates during a run. The
// system hands its pages out only as rows are written into them.
TPopulationHistory::TPopulationHistory() : FEnvelope(std::make_unique<TCensusEnvelope>()) {
  FRows.reserve(FullRows);
}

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
    FRows.push_back(census);
    return;
  }
  FRows[FOldest] = census;
  FOldest = (FOldest + 1) % FullRows;
}

std::size_t TPopulationHistory::Bytes() const {
  return sizeof(*this) + FRows.capacity() * sizeof(TOceanCensus) + sizeof(TCensusEnvelope);
}
