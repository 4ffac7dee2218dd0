// The chart's envelope: exact while the run is short, and of fixed size however long it gets.
#include "CensusEnvelope.h"

#include <gtest/gtest.h>

namespace {

// Fish count up from 0 and sharks down from 1000, so that every span's extremes are its ends.
TCensusEnvelope Ramp(std::int32_t chronons) {
  TCensusEnvelope envelope;
  for (std::int32_t chronon = 1; chronon <= chronons; ++chronon)
    envelope.Add({chronon, chronon - 1, 1000 - chronon});
  return envelope;
}

TEST(CensusEnvelope, KeepsEveryCensusWhileThereIsRoom) {
  const TCensusEnvelope envelope = Ramp(TCensusEnvelope::Capacity);
  ASSERT_EQ(envelope.Spans().size(), TCensusEnvelope::Capacity);
  EXPECT_EQ(envelope.SpanLength(), 1);
  const TCensusSpan& span = envelope.Spans()[7];
  EXPECT_EQ(span.First.Chronon, 8);
  EXPECT_EQ(span.LastChronon, 8);
  EXPECT_EQ(span.FishMin, 7);
  EXPECT_EQ(span.FishMax, 7);
}

TEST(CensusEnvelope, MergesNeighboursWhenFullAndKeepsTheirExtremes) {
  const TCensusEnvelope envelope = Ramp(TCensusEnvelope::Capacity + 1);
  ASSERT_EQ(envelope.Spans().size(), TCensusEnvelope::Capacity / 2 + 1);
  EXPECT_EQ(envelope.SpanLength(), 2);
  const TCensusSpan& first = envelope.Spans().front();
  EXPECT_EQ(first.First, (TCensusRow{1, 0, 999}));
  EXPECT_EQ(first.LastChronon, 2);
  EXPECT_EQ(first.FishMax, 1);
  EXPECT_EQ(first.SharksMin, 998);
  EXPECT_EQ(envelope.Spans().back().First.Chronon, TCensusEnvelope::Capacity + 1);
}

// However long the run, every chronon lies in exactly one span and the spans stay few.
TEST(CensusEnvelope, CoversALongRunWithoutGapsInFewSpans) {
  const std::int32_t chronons = 1'000'003;
  const TCensusEnvelope envelope = Ramp(chronons);
  EXPECT_LE(envelope.Spans().size(), TCensusEnvelope::Capacity);
  EXPECT_GT(envelope.Spans().size(), TCensusEnvelope::Capacity / 2);
  std::int32_t next = 1;
  for (const TCensusSpan& span : envelope.Spans()) {
    EXPECT_EQ(span.First.Chronon, next);
    EXPECT_EQ(span.FishMin, span.First.Chronon - 1);
    EXPECT_EQ(span.FishMax, span.LastChronon - 1);
    next = span.LastChronon + 1;
  }
  EXPECT_EQ(next, chronons + 1);
  EXPECT_EQ(envelope.Last().Chronon, chronons);
}

} // namespace
