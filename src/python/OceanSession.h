// One ocean of the many a Python program may keep: its cells, its settings and its own place in
// the random sequence, all carried by its ocean. Callers hold the model lock around every call.
#pragma once

#include "Ocean.h"
#include "RunChronons.h"

#include <cstdint>
#include <functional>
#include <vector>

class TOceanSession {
public:
  TOceanSession(std::uint64_t seed, const TModelSettings& settings);
  TOceanSession(const TOceanSession&) = delete; // one ocean, one place in one random sequence
  TOceanSession& operator=(const TOceanSession&) = delete;

  // updates board updates with a step; the census of each, as the update found the ocean.
  // afterEachStep may end the stepping by throwing; the ocean then stands after the steps made.
  std::vector<TCensusRow> Step(std::int32_t updates, const std::function<void()>& afterEachStep);

  // The census the next step will record.
  TOceanCensus Census() const;
  const TOcean& Ocean() const { return FOcean; }
  const TModelSettings& Settings() const { return FSettings; }
  void SetSettings(const TModelSettings& settings) { FSettings = settings; }

private:
  TOcean FOcean;
  TModelSettings FSettings;
};
