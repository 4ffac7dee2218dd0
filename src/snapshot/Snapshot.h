// A kept ocean: the ocean's own image of its state (TOceanImage), which is everything its next
// board update reads, so that a run opened from it goes on draw for draw as the run it was taken
// from would have; and what a front end keeps of the run besides: its start seed, whether cells
// were edited by hand, and its history.
#pragma once

#include "Ocean.h"
#include "OceanImage.h"

#include <cstdint>
#include <vector>

// The most history rows a snapshot carries: as many as a window keeps row by row.
constexpr std::size_t LargestSnapshotHistory = 1'000'000;

struct TSnapshot : TOceanImage {
  std::uint64_t StartSeed = 0; // the seed the run was started from
  bool Edited = false;         // cells were changed by hand since the start
  // The census of the board updates since the start, oldest first, at most the latest
  // LargestSnapshotHistory of them.
  std::vector<TOceanCensus> History;

  friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
};

// The ocean as it stands between two board updates (TOcean::Save), with what the run keeps
// besides.
TSnapshot CaptureSnapshot(const TOcean& ocean, std::uint64_t startSeed, bool edited = false,
                          std::vector<TOceanCensus> history = {});

// Puts the snapshot's ocean in place (TOcean::Open): the next board update goes on as the one
// after the capture would have. The snapshot must be valid, as OpenSnapshot and DecodeSnapshot
// make sure.
void RestoreSnapshot(const TSnapshot& snapshot, TOcean& ocean);
