// A run without a window: the board updates of the window's run loop, minus the painting, from a
// given seed. Each run has an ocean of its own, so runs may go on side by side.
#pragma once

#include "ModelSettings.h"
#include "Ocean.h"

#include <cstdint>
#include <functional>
#include <vector>

// The census of one board update: the ocean as it stood when the update began.
using TCensusRow = TOceanCensus;

struct TRunRequest {
  std::uint64_t Seed = 0;
  std::int32_t Chronons = 1;
  TModelSettings Model;
  bool StopOnExtinction = false; // like the window's "Stop bei Aussterben"
};

using TCensusSink = std::function<void(const TCensusRow&)>;

// TOcean::Start, saying how much memory it would have needed when the ocean's stores do not fit
// (TOutOfMemory).
void StartRun(TOcean& ocean, std::uint64_t seed, const TModelSettings& model,
              const std::function<void()>& giveWay = {});

// One row per board update of ocean as it stands, each handed to sink as soon as it is computed
// (when the ocean has stepped past it), up to and including the update of chronon
// request.Chronons; fewer only when the run stopped on extinction.
void ContinueChronons(TOcean& ocean, const TRunRequest& request, const TCensusSink& sink);

// ContinueChronons from a new start: Chronons rows, chronon 1 being the seeded ocean. giveWay,
// when given, is called now and then while the ocean is seeded.
void StreamChronons(const TRunRequest& request, const TCensusSink& sink,
                    const std::function<void()>& giveWay = {});

// Room for the rows of a run of that many chronons; throws TOutOfMemory, saying so, when there is
// none.
std::vector<TCensusRow> ReservedRows(std::int32_t chronons);

// The rows of StreamChronons, kept; for runs whose every row is needed at once. afterEachRow, when
// given, is called after each row and now and then while the ocean is seeded, and may end the run
// by throwing.
std::vector<TCensusRow> RunChronons(const TRunRequest& request,
                                    const std::function<void()>& afterEachRow = {});
