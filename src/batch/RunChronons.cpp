#include "RunChronons.h"

#include "Ocean.h"

void StartRun(TOcean& ocean, std::uint64_t seed, const TModelSettings& model) {
  ocean.Settings = model;
  ocean.RandomSource.RandSeed(seed);
  ocean.Chronon = 1;
  ocean.SeedOcean();
}

TCensusRow UpdateAndStep(TOcean& ocean, bool variant2) {
  const TCensusRow census = ocean.BeginUpdate();
  ocean.Advance(variant2);
  return census;
}

void StreamChronons(const TRunRequest& request, const TCensusSink& sink) {
  TOcean ocean;
  StartRun(ocean, request.Seed, request.Model);
  for (std::int32_t update = 0; update < request.Chronons; ++update) {
    const TCensusRow row = UpdateAndStep(ocean, request.Model.Variant2);
    sink(row);
    if (request.StopOnExtinction && ocean.FishExtinctOrFull()) break;
  }
}

// Grown as the rows come: a run stopped by extinction needs only what it used.
std::vector<TCensusRow> RunChronons(const TRunRequest& request) {
  std::vector<TCensusRow> rows;
  StreamChronons(request, [&rows](const TCensusRow& row) { rows.push_back(row); });
  return rows;
}
