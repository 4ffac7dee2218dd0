#include "OceanSession.h"

#include "Random.h"

namespace {

// Seeds the ocean and tells where that left the random sequence.
TPcg32Engine StartedRun(TOcean& ocean, std::uint64_t seed, const TModelSettings& settings) {
  StartRun(ocean, seed, settings);
  return DefaultGeneratorState();
}

} // namespace

TOceanSession::TOceanSession(std::uint64_t seed, const TModelSettings& settings)
    : FSettings(settings), FGenerator(StartedRun(FOcean, seed, settings)) {}

// Settings changed since the last step take effect here, as a change in the window's fields takes
// effect at its next board update.
std::vector<TCensusRow> TOceanSession::Step(std::int32_t updates,
                                            const std::function<void()>& afterEachStep) {
  ApplyModelSettings(FSettings);
  ResumeDefaultGenerator(FGenerator);
  std::vector<TCensusRow> rows;
  rows.reserve(static_cast<std::size_t>(updates));
  try {
    for (std::int32_t update = 0; update < updates; ++update) {
      rows.push_back(UpdateAndStep(FOcean, FSettings.Variant2));
      afterEachStep();
    }
  } catch (...) {
    // The steps made stay made, and the generator must go on from where they left it.
    FGenerator = DefaultGeneratorState();
    throw;
  }
  FGenerator = DefaultGeneratorState();
  return rows;
}

// Taken on a copy: the update's other work, restarting breeding counters that reached the
// breeding time, must wait for the settings of the step that really makes it. The count does not
// depend on them.
TOceanCensus TOceanSession::Census() const {
  TOcean counted = FOcean;
  return counted.BeginUpdate();
}
