// The ocean: cells and shark hunger in fixed 75 x 75 stores. The interior is 1..FieldSize in both
// indices (the first index runs left to right on the board, the second top to bottom). Around it
// lies the halo at 0 and FieldSize + 1: each halo entry is a copy of the interior entry on the
// opposite edge, only as fresh as that layer's last RefreshHalo, so that neighbours can be read at
// plain indices. The corners of the halo and everything beyond it are never read and stay 0.
//
// Each kind has two layers: a chronon reads the old ones (FishOld, SharkOld, Hunger) and writes the
// new ones (FishNew, SharkNew, HungerNew); the bookkeeping copies them into each other, and after a
// completed board update both are equal. A breeding counter of 0 means no creature; counters are
// computed in 32 bits and stored modulo 256, so a counter that reaches 256 loses its creature.
#pragma once

#include "Parameters.h"

#include <cstdint>

constexpr int OceanStore = 75;

struct TCell {
  std::uint8_t FishOld;
  std::uint8_t FishNew;
  std::uint8_t SharkOld;
  std::uint8_t SharkNew;
};

using TCellLayer = std::uint8_t TCell::*;
using THungerGrid = std::int32_t[OceanStore][OceanStore];

class TOcean {
public:
  TCell Cells[OceanStore][OceanStore]{};
  THungerGrid Hunger{};
  THungerGrid HungerNew{};
  bool StepPending = false;
  std::int32_t SharkCount = 0;
  std::int32_t FishCount = 0;
  std::int32_t Chronon = 0;

  // Empties every entry, halo and spare ones included; Chronon 1, no step pending. The census
  // counters keep the last census.
  void ResetOcean();
  // Copies the opposite interior edges of one layer into its halo, corners excluded.
  void RefreshHalo(TCellLayer layer);
  void RefreshHalo(THungerGrid& layer);
  // The same for all four layers of the cells at once.
  void RefreshCellHalo();

  // A new random population in the old layers: the fish share, then the shark share of the cells
  // still free. Stops early when no free interior cell is left.
  void SeedOcean();

  // One chronon from the old layers into the new ones: fish phase, then shark phase.
  // variant2Ticked is the state of the "Spielvariante 2" box.
  void NextChronon(bool variant2Ticked);

  void StageLayers(); // new layers := old layers, every entry
  // A counter equal to its breeding time starts again at 1; the shark counter only in a cell
  // without a fish. Compared with the full 32-bit breeding time: one above 255 never matches, and a
  // counter above a breeding time lowered during a run is left as it is.
  void WrapBreedCounters(int i, int j);
  void CommitLayers(); // old layers := new layers, every entry
  void Starve();       // sharks whose hunger reached the fasting time die
  // FishCount and SharkCount from the new layers' interior; a cell with a fish and a shark
  // counts as a fish.
  void TakeCensus();

  // What a board update does to the ocean before it computes a chronon, in one pass over the
  // store: StageLayers, TakeCensus, WrapBreedCounters of every interior cell and CommitLayers.
  // Wrapping turns no counter into 0 or out of it, so the census is the staged layers' either way.
  void StageCountWrapAndCommit();
  // What it does after the chronon: Starve, then CommitLayers, in one pass.
  void StarveAndCommit();
};
