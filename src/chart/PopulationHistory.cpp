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
  FEdited.clear();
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

void TPopulationHistory::RecordEdit(const TOceanCensus& census) {
  if (FRecorded > 0 && FEnvelope->Last().Chronon == census.Chronon) {
    FRows[(FOldest + FRows.size() - 1) % FRows.size()] = census;
    FEnvelope->AmendLast(census);
  } else {
    Record(census);
  }
  if (!FEdited.empty() && FEdited.back() == census.Chronon) return;
  if (FEdited.size() == FullRows) FEdited.erase(FEdited.begin());
  FEdited.push_back(census.Chronon);
}

std::size_t TPopulationHistory::Bytes() const {
  return sizeof(*this) + FRows.capacity() * sizeof(TOceanCensus) + sizeof(TCensusEnvelope) +
         FEdited.capacity() * sizeof(std::int32_t);
}
