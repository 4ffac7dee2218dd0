#include "Parameters.h"
#include "Random.h"
#include "ReferenceLayers.h"
#include "ReferenceOcean.h"

using namespace Reference;

namespace {
std::int64_t Target(std::int32_t percent) {
  const std::int64_t n = FieldSize;
  return n * n * percent / 100;
}

template <class TPut>
void Populate(TReferenceOcean& ocean, std::int64_t target, int& freeCells, TPut put) {
  for (std::int64_t placed = 0; placed < target && freeCells > 0;) {
    const int i = Random(FieldSize) + 1;
    const int j = Random(FieldSize) + 1;
    const TCell& cell = ocean.Cells[i][j];
    if (HoldsCreature(cell)) continue;
    put(i, j);
    if (HoldsCreature(cell)) --freeCells;
    ++placed;
  }
}
} // namespace

void TReferenceOcean::SeedOcean() {
  ResetOcean();
  int freeCells = FieldSize * FieldSize;
  Populate(*this, Target(FishPercent), freeCells,
           [this](int i, int j) { Cells[i][j].FishOld = StoreCounter(Random(FishBreed) + 1); });
  Populate(*this, Target(SharkPercent), freeCells, [this](int i, int j) {
    Cells[i][j].SharkOld = StoreCounter(Random(SharkBreed) + 1);
    Hunger[i][j] = 1;
  });
}
