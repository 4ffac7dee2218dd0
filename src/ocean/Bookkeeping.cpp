#include "CellLayers.h"
#include "Parameters.h"

#include <cstring>

namespace {
// The counter wrap of one cell as a change of its word, free of branches, so that a loop over a
// row of cells becomes vector code. The breeding times are kept as the new-layer bits a counter
// equal to them would have; a time outside 1..255 becomes 0, which no counter that is not 0
// equals.
class TCounterWrap {
public:
  TCounterWrap()
      : FishBreedBits(InNewLayer(FishBreed, FishNewBits)),
        SharkBreedBits(InNewLayer(SharkBreed, SharkNewBits)) {}

  std::uint32_t operator()(std::uint32_t word) const {
    const std::uint32_t fish = word & FishNewBits;
    const std::uint32_t shark = word & SharkNewBits;
    const bool fishWraps = fish != 0 && fish == FishBreedBits;
    const bool sharkWraps = fish == 0 && shark != 0 && shark == SharkBreedBits;
    word = fishWraps ? (word & ~FishNewBits) | (FishNewBits & OneEach) : word;
    return sharkWraps ? (word & ~SharkNewBits) | (SharkNewBits & OneEach) : word;
  }

private:
  static constexpr std::uint32_t OneEach = std::bit_cast<std::uint32_t>(TCell{1, 1, 1, 1});

  static std::uint32_t InNewLayer(std::int32_t breedingTime, std::uint32_t layerBits) {
    if (breedingTime < 1 || breedingTime > 255) return 0;
    return layerBits & (OneEach * static_cast<std::uint32_t>(breedingTime));
  }

  std::uint32_t FishBreedBits;
  std::uint32_t SharkBreedBits;
};
} // namespace

void TOcean::StageLayers() {
  ChangeEveryCell(Cells,
                  [](std::uint32_t word) { return (word & OldBits) | OldToNew(word & OldBits); });
  std::memcpy(HungerNew, Hunger, sizeof(THungerGrid));
}

void TOcean::WrapBreedCounters(int i, int j) {
  SetCellWord(Cells[i][j], TCounterWrap()(CellWord(Cells[i][j])));
}

void TOcean::WrapBreedCounters() {
  const TCounterWrap wrap;
  const int n = FieldSize;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) SetCellWord(Cells[i][j], wrap(CellWord(Cells[i][j])));
  }
}

void TOcean::CommitLayers() {
  ChangeEveryCell(Cells,
                  [](std::uint32_t word) { return (word & NewBits) | NewToOld(word & NewBits); });
  std::memcpy(Hunger, HungerNew, sizeof(THungerGrid));
}

// Asks no question about a shark being there: a leftover hunger in an empty cell is reset too,
// which nothing can see. The halo is left stale; the next chronon refreshes it first. Every entry
// is stored back, changed or not, and each layer in a loop of its own, so that each row becomes
// vector code.
void TOcean::Starve() {
  const std::int32_t fastingTime = SharkStarve;
  const int n = FieldSize;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      const std::uint32_t word = CellWord(Cells[i][j]);
      SetCellWord(Cells[i][j], HungerNew[i][j] >= fastingTime ? word & ~SharkNewBits : word);
    }
    for (int j = 1; j <= n; ++j)
      HungerNew[i][j] = HungerNew[i][j] >= fastingTime ? 0 : HungerNew[i][j];
  }
}
