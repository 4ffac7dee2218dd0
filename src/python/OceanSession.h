// One ocean of the many a Python program may keep: its cells, its settings and its own place in
// the random sequence, all carried by its ocean, and the lock that its calls take turns at. Every
// call is made with the GIL and computes without it.
#pragma once

#include "Ocean.h"
#include "OceanLock.h"
#include "RunChronons.h"
#include "Snapshot.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TOceanSession {
public:
  // Seeds the ocean without the GIL, as a large one takes a while.
  TOceanSession(std::uint64_t seed, const TModelSettings& settings);
  // The ocean a snapshot kept, put in place without the GIL.
  explicit TOceanSession(const TSnapshot& snapshot);
  TOceanSession(const TOceanSession&) = delete; // one ocean, one place in one random sequence
  TOceanSession& operator=(const TOceanSession&) = delete;

  // updates board updates with a step; the census of each, as the update found the ocean.
  // afterEachStep may end the stepping by throwing; the ocean then stands after the steps made.
  std::vector<TCensusRow> Step(std::int32_t updates, const std::function<void()>& afterEachStep);

  // The census the next step will record.
  TOceanCensus Census();
  std::int32_t Chronon();
  TModelSettings Settings();
  // Acts as a change of the window's fields does: each setting when the model next reads it, the
  // shares and the size at the next seeding, which never comes for a session.
  void SetSettings(const TModelSettings& settings);

  // The whole ocean as it stands, to be saved or pickled.
  TSnapshot Snapshot();

  // work(const TOcean&) without the GIL, with the ocean to itself.
  template <class TWork> auto Read(TWork work) {
    return FLock.Reading([&] { return work(std::as_const(FOcean)); });
  }

private:
  TOcean FOcean;
  std::uint64_t FStartSeed;
  TOceanLock FLock;
};
