/*
 * Turns an ocean into a snapshot and back, leaving the ocean's state to TOcean.
 */
#include "Snapshot.h"

#include <utility>

TSnapshot CaptureSnapshot(const TOcean& ocean, std::uint64_t startSeed, bool edited,
                          std::vector<TOceanCensus> history) {
  TSnapshot snapshot;
  static_cast<TOceanImage&>(snapshot) = ocean.Save();
  snapshot.StartSeed = startSeed;
  snapshot.Edited = edited;
  // Drops the oldest rows, at the front; the size test keeps the iterator arithmetic within the
  // vector.
  if (history.size() > LargestSnapshotHistory)
    history.erase(history.begin(), history.end() - LargestSnapshotHistory);
  snapshot.History = std::move(history);
  return snapshot;
}

void RestoreSnapshot(const TSnapshot& snapshot, TOcean& ocean) { ocean.Open(snapshot); }
