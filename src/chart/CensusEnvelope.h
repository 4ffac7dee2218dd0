// What the chart keeps of a run, however long: the census in at most Capacity spans of equal
// length, each with the least and greatest count of either kind and its first census. When the
// spans are used up, neighbours merge in pairs and each span takes twice as many chronons, so the
// memory stays the same from the first chronon to the last.
#pragma once

#include "Ocean.h"

#include <array>
#include <cstdint>
#include <span>

struct TCensusSpan {
  TOceanCensus First;
  std::int32_t LastChronon;
  std::int32_t FishMin;
  std::int32_t FishMax;
  std::int32_t SharksMin;
  std::int32_t SharksMax;
};

class TCensusEnvelope {
public:
  // Twice the width of a chart, so that a long run keeps one to two spans per pixel column.
  static constexpr std::size_t Capacity = 2048;

  void Add(const TOceanCensus& row);
  // The last row added was changed afterwards, at its chronon: a span of that row alone takes the
  // new census, a longer one widens to hold it too (both were counts of that chronon).
  void AmendLast(const TOceanCensus& row);

  std::span<const TCensusSpan> Spans() const { return {FSpans.data(), FUsed}; }
  std::int64_t SpanLength() const { return FSpanLength; }
  // Call only once a row was added.
  const TOceanCensus& Last() const { return FLast; }

private:
  void MergePairs();

  std::array<TCensusSpan, Capacity> FSpans;
  std::size_t FUsed = 0;
  std::int64_t FSpanLength = 1;
  std::int64_t FRowsInLastSpan = 0;
  TOceanCensus FLast{};
};
