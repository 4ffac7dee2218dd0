#include "OceanSession.h"

TOceanSession::TOceanSession(std::uint64_t seed, const TModelSettings& settings) {
  WithoutGil([&] { StartRun(FOcean, seed, settings); });
}

std::vector<TCensusRow> TOceanSession::Step(std::int32_t updates,
                                            const std::function<void()>& afterEachStep) {
  return FLock.Changing([&] {
    std::vector<TCensusRow> rows;
    rows.reserve(static_cast<std::size_t>(updates));
    for (std::int32_t update = 0; update < updates; ++update) {
      rows.push_back(UpdateAndStep(FOcean, FOcean.Settings.Variant2));
      afterEachStep();
    }
    return rows;
  });
}

// Taken on a copy: the update's other work, restarting breeding counters that reached the
// breeding time, must wait for the settings of the step that really makes it. The count does not
// depend on them.
TOceanCensus TOceanSession::Census() {
  return Read([](const TOcean& ocean) {
    TOcean counted = ocean;
    return counted.BeginUpdate();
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
