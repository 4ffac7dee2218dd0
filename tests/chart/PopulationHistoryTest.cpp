// The history of a start: one row per chronon, a fresh one after Clear, the envelope's exact least
// and greatest count per span, the last FullRows rows kept, and memory that stops growing.
#include "PopulationHistory.h"

#include "CensusCsv.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A series whose counts rise and fall unevenly, so that every span has its own least and greatest.
TOceanCensus Synthetic(std::int32_t chronon) {
  // The products outgrow 32 bits within the tests' range: 300,000 * 7919 is about 2.4 billion, so
  // they are formed in 64 bits and only the remainders are narrowed. Fish stay within 0 to 1008
  // and sharks within 0 to 612; chronon 1 gives 856 and 519.
  const std::int64_t c = chronon;
  return {chronon, std::int32_t(c * 7919 % 1009), std::int32_t(c * 104729 % 613)};
}

// Chronons start at 1 and follow without gaps, so row k holds chronon k + 1 until the oldest rows
// are dropped.
std::unique_ptr<TPopulationHistory> HistoryOf(std::int32_t chronons) {
  auto history = std::make_unique<TPopulationHistory>();
  for (std::int32_t chronon = 1; chronon <= chronons; ++chronon)
    history->Record(Synthetic(chronon));
  return history;
}

TEST(PopulationHistory, KeepsOneRowPerChrononWhateverTheRepaints) {
  TPopulationHistory history;
  history.Record({1, 10, 2});
  history.Record({1, 10, 2}); // a repaint of the same chronon
  history.Record({2, 12, 3});
  ASSERT_EQ(history.RowCount(), 2u);
  EXPECT_EQ(history.Row(0), (TOceanCensus{1, 10, 2}));
  EXPECT_EQ(history.Row(1), (TOceanCensus{2, 12, 3}));
  EXPECT_EQ(HistoryCsv(history), "chronon,fish,sharks\n1,10,2\n2,12,3\n");
}

TEST(PopulationHistory, AnEditTakesThePlaceOfItsChrononsCensusAndIsMarked) {
  TPopulationHistory history;
  history.Record({1, 10, 2});
  history.RecordEdit({1, 14, 2}); // drawn before the first step
  history.RecordEdit({1, 15, 3}); // and again
  // Same chronon, same counts: no row is added, and the edit mark set before it must survive.
  history.Record({1, 15, 3});     // the step's own update of that chronon
  history.Record({2, 16, 3});
  // Chronon 3 has no row yet, so this edit has to append one; the Record after it then finds the
  // row in place.
  history.RecordEdit({3, 9, 3}); // drawn after a step, before the chronon was shown
  history.Record({3, 9, 3});
  history.Record({4, 9, 4});
  ASSERT_EQ(history.RowCount(), 4u);
  EXPECT_EQ(history.EditedChronons(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(HistoryCsv(history),
            "chronon,fish,sharks,edited\n1,15,3,1\n2,16,3,0\n3,9,3,1\n4,9,4,0\n");
  // The span holds a single chronon, so an edit replaces its extremes: the 10 and 14 fish of the
  // earlier censuses must not linger in FishMin.
  const TCensusSpan& first = history.Envelope().Spans()[0];
  EXPECT_EQ(first.First, (TOceanCensus{1, 15, 3}));
  EXPECT_EQ(first.FishMin, 15);
  EXPECT_EQ(first.FishMax, 15);
  history.Clear();
  history.Record({1, 10, 2});
  EXPECT_FALSE(history.Edited());
  EXPECT_EQ(HistoryCsv(history), "chronon,fish,sharks\n1,10,2\n");
  // The second argument forces the edited column even without a marked chronon; by default it
  // appears only once there is one.
  EXPECT_EQ(HistoryCsv(history, true), "chronon,fish,sharks,edited\n1,10,2,0\n")
      << "edited where the history no longer tells when";
}

TEST(PopulationHistory, AnEditWithinALongSpanWidensIt) {
  // More rows than spans means spans of several chronons, where an edit can only push the extremes
  // outwards. 5000 lies above any fish count Synthetic gives, and no shark count is below 0, so
  // both limits must show the edit.
  const auto history = HistoryOf(3 * TCensusEnvelope::Capacity);
  const TOceanCensus last = history->Envelope().Last();
  history->RecordEdit({last.Chronon, 5000, 0});
  const TCensusSpan& span = history->Envelope().Spans().back();
  EXPECT_EQ(span.FishMax, 5000);
  EXPECT_EQ(span.SharksMin, 0);
  EXPECT_EQ(history->Row(history->RowCount() - 1), (TOceanCensus{last.Chronon, 5000, 0}));
}

// 5000 rows stretch the spans to four chronons each, so Clear has to reset the span length as well
// as the rows.
TEST(PopulationHistory, ClearBeginsAFreshHistory) {
  const auto history = HistoryOf(5000);
  history->Clear();
  EXPECT_TRUE(history->Empty());
  history->Record({1, 0, 0});
  EXPECT_EQ(history->RowCount(), 1u);
  EXPECT_EQ(history->Envelope().Spans().size(), 1u);
  EXPECT_EQ(history->Envelope().SpanLength(), 1);
  EXPECT_EQ(HistoryCsv(*history), "chronon,fish,sharks\n1,0,0\n");
}

TEST(PopulationHistory, EnvelopeKeepsTheExactLeastAndGreatestOfEverySpan) {
  constexpr std::int32_t chronons = 5000;
  const auto history = HistoryOf(chronons);
  const TCensusEnvelope& envelope = history->Envelope();
  // Spans of two chronons would need 2500 of them, too many, while spans of four need 1250. 5000
  // divides evenly by four, so the last span is full too and the inner loop never passes the last
  // recorded chronon.
  ASSERT_EQ(envelope.SpanLength(), 4) << "5000 rows in at most 2048 spans";
  ASSERT_EQ(envelope.Spans().size(), 1250u);
  for (const TCensusSpan& span : envelope.Spans()) {
    // The extremes start at the opposite ends of the range, so the first row read replaces all
    // four.
    TCensusSpan expected{Synthetic(span.First.Chronon),
                         span.First.Chronon,
                         INT32_MAX,
                         INT32_MIN,
                         INT32_MAX,
                         INT32_MIN};
    // The first span covers chronons 1 to 4 with fish 856, 703, 550, 397 and sharks 519, 425, 331,
    // 237, which makes its limits 397 to 856 and 237 to 519.
    for (std::int32_t chronon = span.First.Chronon; chronon < span.First.Chronon + 4; ++chronon) {
      const TOceanCensus row = Synthetic(chronon);
      expected.LastChronon = chronon;
      expected.FishMin = std::min(expected.FishMin, row.Fish);
      expected.FishMax = std::max(expected.FishMax, row.Fish);
      expected.SharksMin = std::min(expected.SharksMin, row.Sharks);
      expected.SharksMax = std::max(expected.SharksMax, row.Sharks);
    }
    EXPECT_EQ(span.First, expected.First);
    EXPECT_EQ(span.LastChronon, expected.LastChronon);
    EXPECT_EQ(span.FishMin, expected.FishMin) << "span from " << span.First.Chronon;
    EXPECT_EQ(span.FishMax, expected.FishMax) << "span from " << span.First.Chronon;
    EXPECT_EQ(span.SharksMin, expected.SharksMin) << "span from " << span.First.Chronon;
    EXPECT_EQ(span.SharksMax, expected.SharksMax) << "span from " << span.First.Chronon;
  }
}

// A run records a row a chronon, between frames as well: no row may move the store.
TEST(PopulationHistory, TakesItsMemoryAtTheStartAndNeverMovesItsRows) {
  const auto history = HistoryOf(1);
  const std::size_t bytesAtStart = history->Bytes();
  // Taken while chronon 1 is the only row; a store that reallocated as it grew would leave this
  // pointer behind.
  const TOceanCensus* first = &history->Row(0);
  for (std::int32_t chronon = 2; chronon <= 300'000; ++chronon) history->Record(Synthetic(chronon));
  EXPECT_EQ(&history->Row(0), first);
  EXPECT_EQ(history->Bytes(), bytesAtStart);
}

TEST(PopulationHistory, KeepsTheLatestMillionRowsInBoundedMemory) {
  constexpr auto full = static_cast<std::int32_t>(TPopulationHistory::FullRows);
  const auto history = HistoryOf(full);
  const std::size_t bytesWhenFull = history->Bytes();
  for (std::int32_t chronon = full + 1; chronon <= full + 2500; ++chronon)
    history->Record(Synthetic(chronon));
  // Recorded counts the dropped rows too, whereas RowCount stops at FullRows. With 2500 rows
  // dropped, index 0 means chronon 2501, the oldest one kept.
  EXPECT_EQ(history->Recorded(), full + 2500);
  ASSERT_EQ(history->RowCount(), TPopulationHistory::FullRows);
  EXPECT_EQ(history->Row(0), Synthetic(2501)) << "the oldest rows made room";
  EXPECT_EQ(history->Row(TPopulationHistory::FullRows - 1), Synthetic(full + 2500));
  EXPECT_EQ(history->Envelope().Spans().front().First, Synthetic(1)) << "the envelope keeps all";
  EXPECT_EQ(history->Bytes(), bytesWhenFull);
  EXPECT_LE(history->Bytes(), 13u << 20) << "the bound the README states";
}

} // namespace
