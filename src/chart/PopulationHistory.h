// The census of every board update since a start, in bounded memory: the last FullRows chronons
// row by row, and the envelope of the whole start, which keeps its size however long the run.
#pragma once

#include "CensusEnvelope.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TPopulationHistory {
public:
  static constexpr std::size_t FullRows = 1'000'000;

  TPopulationHistory();

  // Forgets everything, for a new start or a cleared ocean.
  void Clear();
  // A repaint shows the census of the chronon recorded last once more; it is kept once.
  void Record(const TOceanCensus& census);
  // The census after a hand changed the ocean: it takes the place of the census of its chronon
  // recorded last, if any, and the chronon is marked as edited.
  void RecordEdit(const TOceanCensus& census);

  bool Empty() const { return FRecorded == 0; }
  // Rows ever recorded since the start, and those of them still kept row by row (the latest).
  std::int64_t Recorded() const { return FRecorded; }
  std::size_t RowCount() const { return FRows.size(); }
  // The k-th kept row, oldest first.
  const TOceanCensus& Row(std::size_t k) const { return FRows[(FOldest + k) % FRows.size()]; }
  const TCensusEnvelope& Envelope() const { return *FEnvelope; }
  // The chronons edited by hand since the start, oldest first, each once; at most FullRows of
  // them, the latest.
  const std::vector<std::int32_t>& EditedChronons() const { return FEdited; }
  bool Edited() const { return !FEdited.empty(); }
  // The memory it holds, its own object included.
  std::size_t Bytes() const;

private:
  std::vector<TOceanCensus> FRows; // a ring once full: FOldest is where the oldest row lies
  std::size_t FOldest = 0;
  std::int64_t FRecorded = 0;
  std::unique_ptr<TCensusEnvelope> FEnvelope; // on the heap: too large for a stack
  std::vector<std::int32_t> FEdited;
};
