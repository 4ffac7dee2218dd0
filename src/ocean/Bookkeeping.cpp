#include "CellLayers.h"
#include "Parameters.h"

#include <cstring>

namespace {
// The counter wrap of one cell as a change of its word, free of branches, so that a loop over a
// row of cells becomes vector code. The breeding times are kept as the new-layer bits a counter
// equal to them would have; a time outside 1..255 becomes a value with bits outside the layer,
// which no layer's bits equal.
class TCounterWrap {
public:
  TCounterWrap()
      : FishBreedBits(InNewLayer(FishBreed, FishNewBits)),
        SharkBreedBits(InNewLayer(SharkBreed, SharkNewBits)) {}

  std::uint32_t operator()(std::uint32_t word) const {
    const std::uint32_t fish = word & FishNewBits;
    const std::uint32_t shark = word & SharkNewBits;
    const bool fishWraps = fish == FishBreedBits;
    const bool sharkWraps = (fish == 0) & (shark == SharkBreedBits);
    word = fishWraps ? (word & ~FishNewBits) | (FishNewBits & OneEach) : word;
    return sharkWraps ? (word & ~SharkNewBits) | (SharkNewBits & OneEach) : word;
  }

private:
  static constexpr std::uint32_t OneEach = std::bit_cast<std::uint32_t>(TCell{1, 1, 1, 1});

  static std::uint32_t InNewLayer(std::int32_t breedingTime, std::uint32_t layerBits) {
    if (breedingTime < 1 || breedingTime > 255) return ~layerBits;
    return layerBits & (OneEach * static_cast<std::uint32_t>(breedingTime));
  }

  std::uint32_t FishBreedBits;
  std::uint32_t SharkBreedBits;
};
// The old layers of a word copied into its new ones, and the other way round.
std::uint32_t Staged(std::uint32_t word) { return (word & OldBits) | OldToNew(word & OldBits); }
std::uint32_t Committed(std::uint32_t word) { return (word & NewBits) | NewToOld(word & NewBits); }

// Calls change(i, first, end) for the cells [first, end) of every row i of the store: the halo and
// spare entries of a row apart from its interior, so that each loop is one that vectorizes.
template <class TChange> void ForEachRowPart(int fieldSize, TChange change) {
  for (int i = 0; i < OceanStore; ++i) {
    if (i < 1 || i > fieldSize) {
      change(i, 0, OceanStore, false);
      continue;
    }
    change(i, 0, 1, false);
    change(i, 1, fieldSize + 1, true);
    change(i, fieldSize + 1, OceanStore, false);
  }
}
} // namespace

void TOcean::StageCountWrapAndCommit() {
  const TCounterWrap wrap;
  ForEachRowPart(FieldSize, [&](int i, int first, int end, bool interior) {
    TCell* const row = Cells[i];
    if (!interior) {
      for (int j = first; j < end; ++j) SetCellWord(row[j], Committed(Staged(CellWord(row[j]))));
      return;
    }
    for (int j = first; j < end; ++j)
      SetCellWord(row[j], Committed(wrap(Staged(CellWord(row[j])))));
  });
  TakeCensus();
  std::memcpy(HungerNew, Hunger, sizeof(THungerGrid));
}

void TOcean::StarveAndCommit() {
  const std::int32_t fastingTime = SharkStarve;
  ForEachRowPart(FieldSize, [&](int i, int first, int end, bool interior) {
    TCell* const row = Cells[i];
    std::int32_t* const hunger = HungerNew[i];
    if (!interior) {
      for (int j = first; j < end; ++j) SetCellWord(row[j], Committed(CellWord(row[j])));
      return;
    }
    for (int j = first; j < end; ++j) {
      const std::uint32_t word = CellWord(row[j]);
      SetCellWord(row[j], Committed(hunger[j] >= fastingTime ? word & ~SharkNewBits : word));
    }
    for (int j = first; j < end; ++j) hunger[j] = hunger[j] >= fastingTime ? 0 : hunger[j];
  });
  std::memcpy(Hunger, HungerNew, sizeof(THungerGrid));
}

void TOcean::StageLayers() {
  ChangeEveryCell(Cells, Staged);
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
  ChangeEveryCell(Cells, Committed);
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
