/*
 * Folds each new census into the last span until that holds FSpanLength rows, then opens another,
 * first halving the number of spans if the array is full.
 */
#include "CensusEnvelope.h"

#include <algorithm>

namespace {

TCensusSpan SpanOf(const TOceanCensus& row) {
  return {row, row.Chronon, row.Fish, row.Fish, row.Sharks, row.Sharks};
}

void Widen(TCensusSpan& span, const TCensusSpan& later) {
  span.LastChronon = later.LastChronon;
  span.FishMin = std::min(span.FishMin, later.FishMin);
  span.FishMax = std::max(span.FishMax, later.FishMax);
  span.SharksMin = std::min(span.SharksMin, later.SharksMin);
  span.SharksMax = std::max(span.SharksMax, later.SharksMax);
}

} // namespace

void TCensusEnvelope::Add(const TOceanCensus& row) {
  FLast = row;
  if (FUsed > 0 && FRowsInLastSpan < FSpanLength) {
    Widen(FSpans[FUsed - 1], SpanOf(row));
    ++FRowsInLastSpan;
    return;
  }
  if (FUsed == Capacity) MergePairs();
  FSpans[FUsed++] = SpanOf(row);
  FRowsInLastSpan = 1;
}

// Needs an earlier Add, as FUsed - 1 must index a span.
void TCensusEnvelope::AmendLast(const TOceanCensus& row) {
  FLast = row;
  TCensusSpan& last = FSpans[FUsed - 1];
  if (FRowsInLastSpan == 1)
    last = SpanOf(row);
  else
    Widen(last, SpanOf(row));
}

// Called only when every span is full, so that the merged spans are full again.
void TCensusEnvelope::MergePairs() {
  for (std::size_t k = 0; k < Capacity / 2; ++k) {
    // Merging in place is safe in ascending order: slot k is written only once it has been read,
    // since 2 * k is never below k.
    FSpans[k] = FSpans[2 * k];
    Widen(FSpans[k], FSpans[2 * k + 1]);
  }
  FUsed = Capacity / 2;
  FSpanLength *= 2;
}
