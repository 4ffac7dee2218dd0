/*
 * Carries out the calls on one ocean without the GIL, each under the session's lock save for the
 * constructors, whose ocean no other thread can know yet.
 */
#include "OceanSession.h"

#include "Interruption.h"

TOceanSession::TOceanSession(std::uint64_t seed, const TModelSettings& settings)
    : FStartSeed(seed) {
  // Made while the GIL is still held. A throw from Check ends the constructor, so no half-seeded
  // ocean is left behind.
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
  // Changing marks the ocean while it is stepped, so that a child forked meanwhile by another
  // thread refuses its copy.
  return FLock.Changing([&] {
    std::vector<TCensusRow> rows = ReservedRows(updates);
    FOcean.Step(updates, [&](const TCensusRow& row) {
      rows.push_back(row);
      afterEachStep();
      return true;
    });
    return rows;
  });
}

TOceanCensus TOceanSession::Census() {
  return Read([](const TOcean& ocean) { return ocean.Census(); });
}

std::int32_t TOceanSession::Chronon() {
  return Read([](const TOcean& ocean) { return ocean.Chronon(); });
}

TModelSettings TOceanSession::Settings() {
  return Read([](const TOcean& ocean) { return ocean.Settings(); });
}

void TOceanSession::SetSettings(const TModelSettings& settings) {
  FLock.Changing([&] { FOcean.SetSettings(settings); });
}
