#include "CellLayers.h"
#include "Parameters.h"

#include <cstring>

void TOcean::StageLayers() {
  ChangeEveryCell(Cells,
                  [](std::uint32_t word) { return (word & OldBits) | OldToNew(word & OldBits); });
  std::memcpy(HungerNew, Hunger, sizeof(THungerGrid));
}

void TOcean::CommitLayers() {
  ChangeEveryCell(Cells,
                  [](std::uint32_t word) { return (word & NewBits) | NewToOld(word & NewBits); });
  std::memcpy(Hunger, HungerNew, sizeof(THungerGrid));
}

// Asks no question about a shark being there: a leftover hunger in an empty cell is reset too,
// which nothing can see. The halo is left stale; the next chronon refreshes it first. Every entry
// is stored back, changed or not, so that the loop runs without branches.
void TOcean::Starve() {
  const std::int32_t fastingTime = SharkStarve;
  for (int i = 1; i <= FieldSize; ++i) {
    for (int j = 1; j <= FieldSize; ++j) {
      const bool starved = HungerNew[i][j] >= fastingTime;
      HungerNew[i][j] = starved ? 0 : HungerNew[i][j];
      Cells[i][j].SharkNew = starved ? 0 : Cells[i][j].SharkNew;
    }
  }
}
