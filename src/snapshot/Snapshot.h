// A kept ocean: everything its next board update reads, so that a run opened from it goes on draw
// for draw as the run it was taken from would have. It is taken between two board updates, where
// the old and the new layers are equal and every halo is rebuilt by the next chronon before it is
// read, so the interior of the old layers, the sharks' hunger, the settings, the chronon and the
// random generator's two words are the whole state. The hunger of a cell without a shark is never
// read and is kept as 0.
#pragma once

#include "ModelSettings.h"
#include "Ocean.h"
#include "Pcg32.h"

#include <cstdint>
#include <vector>

// The most history rows a snapshot carries: as many as a window keeps row by row.
constexpr std::size_t LargestSnapshotHistory = 1'000'000;

struct TSnapshot {
  TModelSettings Settings; // FieldSize is the ocean's side
  std::int32_t Chronon = 1;
  std::uint64_t StartSeed = 0; // the seed the run was started from
  TPcg32Engine::TWords Generator{};
  bool Edited = false; // cells were changed by hand since the start
  // One entry per cell, row after row from the top and each row from the left, as on the board.
  std::vector<std::uint8_t> Fish;   // breeding counter, 0 for no fish
  std::vector<std::uint8_t> Sharks; // breeding counter, 0 for no shark
  std::vector<std::int32_t> Hunger; // 0 where there is no shark
  // The census of the board updates since the start, oldest first, at most the latest
  // LargestSnapshotHistory of them.
  std::vector<TOceanCensus> History;

  std::int32_t Side() const { return Settings.FieldSize; }
  friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
};

// The ocean as it stands between two board updates. Its random source must be the default
// generator: a test's scripted source has no state to keep.
TSnapshot CaptureSnapshot(const TOcean& ocean, std::uint64_t startSeed, bool edited = false,
                          std::vector<TOceanCensus> history = {});

// Lays out ocean for the snapshot's side and puts its whole state there: the next board update
// goes on as the one after the capture would have. The census counters take the snapshot's cells.
// The snapshot must be valid, as OpenSnapshot and DecodeSnapshot make sure.
void RestoreSnapshot(const TSnapshot& snapshot, TOcean& ocean);
