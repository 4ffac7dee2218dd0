#include "CellLayers.h"

#include <cstdint>
#include <vector>

namespace {
// 64 bits, because a share has no upper bound and would overflow the product in 32.
std::int64_t Target(int fieldSize, std::int32_t percent) {
  const std::int64_t n = fieldSize;
  return n * n * percent / 100;
}

// Which interior cells hold a creature, a bit each: at 4096 × 4096 the cells take 67 MB, and a
// position drawn at random misses every cache, while the bits take 2 MB. The draws wait for the
// answer, the writes into the cells do not.
class TTaken {
public:
  explicit TTaken(int side)
      : FSide(side), FWords((static_cast<std::size_t>(side) * side + 63) / 64) {}
  bool operator()(int i, int j) const {
    return (FWords[Index(i, j) / 64] >> (Index(i, j) % 64)) & 1;
  }
  void Take(int i, int j) { FWords[Index(i, j) / 64] |= std::uint64_t{1} << (Index(i, j) % 64); }

private:
  std::size_t Index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(FSide) +
           static_cast<std::size_t>(j - 1);
  }
  std::size_t FSide;
  std::vector<std::uint64_t> FWords;
};

// Draws positions until a free one turns up, so that every free cell is equally likely. Shares
// that add up to more than the whole ocean would search forever once it is full, so placing also
// stops when no free cell is left; with targets that fit, that never cuts a placement short.
template <class TPut>
void Populate(TOceanState& ocean, TTaken& taken, std::int64_t target, int& freeCells, TPut put,
              const std::function<void()>& giveWay) {
  for (std::int64_t placed = 0, drawn = 0; placed < target && freeCells > 0;) {
    if (giveWay && ++drawn % TOceanState::SeedingStride == 0) giveWay();
    const int i = ocean.Random(ocean.FieldSize()) + 1;
    const int j = ocean.Random(ocean.FieldSize()) + 1;
    if (taken(i, j)) continue;
    put(i, j);
    // A counter drawn as 256 is stored as 0: the attempt counts, yet the cell stays free.
    if (HoldsCreature(ocean.Cells[i][j])) {
      taken.Take(i, j);
      --freeCells;
    }
    ++placed;
  }
}
} // namespace

void TOceanState::SeedOcean(const std::function<void()>& giveWay) {
  ResetOcean();
  const int n = FieldSize();
  int freeCells = n * n;
  TTaken taken(n);
  Populate(
      *this, taken, Target(n, Settings.FishPercent), freeCells,
      [this](int i, int j) { Cells[i][j].FishOld = StoreCounter(Random(Settings.FishBreed) + 1); },
      giveWay);
  Populate(
      *this, taken, Target(n, Settings.SharkPercent), freeCells,
      [this](int i, int j) {
        Cells[i][j].SharkOld = StoreCounter(Random(Settings.SharkBreed) + 1);
        Hunger[i][j] = 1;
      },
      giveWay);
}
