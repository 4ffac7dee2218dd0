/*
 * Puts fish and then sharks on randomly drawn free cells. Both share freeCells, so sharks get what
 * the fish leave, and a full field ends the drawing.
 */
#include "ReferenceLayers.h"
#include "ReferenceOcean.h"

using namespace Reference;

namespace {
std::int64_t Target(int fieldSize, std::int32_t percent) {
  const std::int64_t n = fieldSize;
  // Rounds down: 3 percent of 72 * 72 = 5184 cells is 155.
  return n * n * percent / 100;
}

template <class TPut>
void Populate(TReferenceOcean& ocean, std::int64_t target, int& freeCells, TPut put) {
  for (std::int64_t placed = 0; placed < target && freeCells > 0;) {
    const int i = ocean.Random(ocean.FieldSize()) + 1;
    const int j = ocean.Random(ocean.FieldSize()) + 1;
    const TCell& cell = ocean.Cells[i][j];
    if (HoldsCreature(cell)) continue;
    put(i, j);
    // A counter of 256 is stored as 0, so the cell stays free although the placement counts.
    if (HoldsCreature(cell)) --freeCells;
    ++placed;
  }
}
} // namespace

void TReferenceOcean::SeedOcean() {
  ResetOcean();
  const int n = FieldSize();
  int freeCells = n * n;
  Populate(*this, Target(n, Settings.FishPercent), freeCells, [this](int i, int j) {
    Cells[i][j].FishOld = StoreCounter(Random(Settings.FishBreed) + 1);
  });
  Populate(*this, Target(n, Settings.SharkPercent), freeCells, [this](int i, int j) {
    Cells[i][j].SharkOld = StoreCounter(Random(Settings.SharkBreed) + 1);
    Hunger[i][j] = 1;
  });
}
