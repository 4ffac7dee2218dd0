#include "OceanSession.h"

#include "CellLayers.h"
#include "CensusTally.h"
#include "Interruption.h"

TOceanSession::TOceanSession(std::uint64_t seed, const TModelSettings& settings)
    : FStartSeed(seed) {
  TInterruption interruption;
  WithoutGil([&] { StartRun(FOcean, seed, settings, [&] { interruption.Check(); }); });
}

TOceanSession::TOceanSession(const TSnapshot& snapshot) : FStartSeed(snapshot.StartSeed) {
  WithoutGil([&] { RestoreSnapshot(snapshot, FOcean); });
}

TSnapshot TOceanSession::Snapshot() {
  return Read([this](const TOcean& ocean) { return CaptureSnapshot(ocean, FStartSeed); });
}

std::vector<TCensusRow> TOceanSession::Step(std::int32_t updates,
                                            const std::function<void()>& afterEachStep) {
  return FLock.Changing([&] {
    std::vector<TCensusRow> rows = ReservedRows(updates);
    for (std::int32_t update = 0; update < updates; ++update) {
      rows.push_back(UpdateAndStep(FOcean, FOcean.Settings.Variant2));
      afterEachStep();
    }
    return rows;
  });
}

// The old layers of the interior, counted as the next update counts them; the update's other
// work, restarting breeding counters that reached the breeding time, must wait for the settings of
// the step that really makes it, and the count does not depend on it. Counted in place, as a copy
// of a large ocean would double its memory for a moment.
TOceanCensus TOceanSession::Census() {
  return Read([](const TOcean& ocean) {
    const int side = ocean.FieldSize();
    TCensusTally tally;
    for (int i = 1; i <= side; ++i)
      for (int j = 1; j <= side; ++j) tally.Count(CellWord(ocean.Cells[i][j]) & OldBits);
    return TOceanCensus{ocean.Chronon, tally.Fish(), tally.Sharks()};
  });
}

std::int32_t TOceanSession::Chronon() {
  return Read([](const TOcean& ocean) { return ocean.Chronon; });
}

TModelSettings TOceanSession::Settings() {
  return Read([](const TOcean& ocean) { return ocean.Settings; });
}

void TOceanSession::SetSettings(const TModelSettings& settings) {
  FLock.Changing([&] { FOcean.Settings = settings; });
}
