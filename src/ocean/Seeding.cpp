#include "CellLayers.h"

namespace {
// 64 bits, because a share has no upper bound and would overflow the product in 32.
std::int64_t Target(int fieldSize, std::int32_t percent) {
  const std::int64_t n = fieldSize;
  return n * n * percent / 100;
}

// Draws positions until a free one turns up, so that every free cell is equally likely. Shares
// that add up to more than the whole ocean would search forever once it is full, so placing also
// stops when no free cell is left; with targets that fit, that never cuts a placement short.
template <class TPut>
void Populate(TOcean& ocean, std::int64_t target, int& freeCells, TPut put,
              const std::function<void()>& giveWay) {
  for (std::int64_t placed = 0, drawn = 0; placed < target && freeCells > 0;) {
    if (giveWay && ++drawn % TOcean::SeedingStride == 0) giveWay();
    const int i = ocean.Random(ocean.FieldSize()) + 1;
    const int j = ocean.Random(ocean.FieldSize()) + 1;
    const TCell& cell = ocean.Cells[i][j];
    if (HoldsCreature(cell)) continue;
    put(i, j);
    // A counter drawn as 256 is stored as 0: the attempt counts, yet the cell stays free.
    if (HoldsCreature(cell)) --freeCells;
    ++placed;
  }
}
} // namespace

void TOcean::SeedOcean(const std::function<void()>& giveWay) {
  ResetOcean();
  const int n = FieldSize();
  int freeCells = n * n;
  Populate(
      *this, Target(n, Settings.FishPercent), freeCells,
      [this](int i, int j) { Cells[i][j].FishOld = StoreCounter(Random(Settings.FishBreed) + 1); },
      giveWay);
  Populate(
      *this, Target(n, Settings.SharkPercent), freeCells,
      [this](int i, int j) {
        Cells[i][j].SharkOld = StoreCounter(Random(Settings.SharkBreed) + 1);
        Hunger[i][j] = 1;
      },
      giveWay);
}
