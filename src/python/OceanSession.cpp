#include "OceanSession.h"

TOceanSession::TOceanSession(std::uint64_t seed, const TModelSettings& settings)
    : FSettings(settings) {
  StartRun(FOcean, seed, settings);
}

// Settings changed since the last step take effect here, as a change in the window's fields takes
// effect at its next board update.
std::vector<TCensusRow> TOceanSession::Step(std::int32_t updates,
                                            const std::function<void()>& afterEachStep) {
  CopyModelParameters(FSettings, FOcean.Settings);
  std::vector<TCensusRow> rows;
  rows.reserve(static_cast<std::size_t>(updates));
  for (std::int32_t update = 0; update < updates; ++update) {
    rows.push_back(UpdateAndStep(FOcean, FSettings.Variant2));
    afterEachStep();
  }
  return rows;
}

// Taken on a copy: the update's other work, restarting breeding counters that reached the
// breeding time, must wait for the settings of the step that really makes it. The count does not
// depend on them.
TOceanCensus TOceanSession::Census() const {
  TOcean counted = FOcean;
  return counted.BeginUpdate();
}
