#include "RunChronons.h"

#include "Ocean.h"
#include "Parameters.h"
#include "Random.h"

namespace {

// The window's board update with a step pending, without the labels and the picture.
TCensusRow UpdateAndStep(TOcean& ocean, bool variant2) {
  const TCensusRow census = ocean.BeginUpdate();
  ocean.Advance(variant2);
  return census;
}

} // namespace

void StreamChronons(const TRunRequest& request, const TCensusSink& sink) {
  ApplyModelSettings(request.Model);
  RandSeed(request.Seed);
  TOcean ocean;
  ocean.Chronon = 1;
  ocean.SeedOcean();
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
