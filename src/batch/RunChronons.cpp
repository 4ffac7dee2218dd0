#include "RunChronons.h"

#include "MemoryBudget.h"
#include "Ocean.h"
#include "OutOfMemory.h"

void StartRun(TOcean& ocean, std::uint64_t seed, const TModelSettings& model,
              const std::function<void()>& giveWay) {
  try {
    ocean.Start(seed, model, giveWay);
  } catch (const std::bad_alloc&) {
    throw TOutOfMemory(OceanMemoryText(model.FieldSize));
  }
}

std::vector<TCensusRow> ReservedRows(std::int32_t chronons) {
  std::vector<TCensusRow> rows;
  try {
    rows.reserve(static_cast<std::size_t>(chronons));
  } catch (const std::bad_alloc&) {
    throw TOutOfMemory("not enough memory for the census of " + std::to_string(chronons) +
                       " chronons (about " +
                       MemoryText(static_cast<std::uint64_t>(chronons) * sizeof(TCensusRow)) + ")");
  }
  return rows;
}

void ContinueChronons(TOcean& ocean, const TRunRequest& request, const TCensusSink& sink) {
  // In 64 bits, as an ocean opened past the last chronon asks for none and the top of the range
  // for two billion.
  ocean.Step(std::int64_t{request.Chronons} - ocean.Chronon() + 1, [&](const TCensusRow& row) {
    sink(row);
    return !(request.StopOnExtinction && ocean.FishExtinctOrFull());
  });
}

void StreamChronons(const TRunRequest& request, const TCensusSink& sink,
                    const std::function<void()>& giveWay) {
  TOcean ocean;
  StartRun(ocean, request.Seed, request.Model, giveWay);
  ContinueChronons(ocean, request, sink);
}

// Reserved whole, so that no row is ever copied and the memory peaks at the rows themselves: a
// vector grown by doubling holds the old rows and the new ones at once. A run stopped by
// extinction leaves the rest of the reservation untouched, which costs address space, not memory.
std::vector<TCensusRow> RunChronons(const TRunRequest& request,
                                    const std::function<void()>& afterEachRow) {
  std::vector<TCensusRow> rows = ReservedRows(request.Chronons);
  StreamChronons(
      request,
      [&](const TCensusRow& row) {
        rows.push_back(row);
        if (afterEachRow) afterEachRow();
      },
      afterEachRow);
  return rows;
}
