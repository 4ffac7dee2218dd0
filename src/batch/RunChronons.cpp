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

std::vector<TCensusRow> RunChronons(const TRunRequest& request) {
  ApplyModelSettings(request.Model);
  RandSeed(request.Seed);
  TOcean ocean;
  ocean.Chronon = 1;
  ocean.SeedOcean();
  std::vector<TCensusRow> rows;
  rows.reserve(static_cast<std::size_t>(request.Chronons));
  for (std::int32_t update = 0; update < request.Chronons; ++update) {
    rows.push_back(UpdateAndStep(ocean, request.Model.Variant2));
    if (request.StopOnExtinction && ocean.FishExtinctOrFull()) break;
  }
  return rows;
}
