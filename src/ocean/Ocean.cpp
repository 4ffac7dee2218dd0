#include "Ocean.h"

#include "CellLayers.h"
#include "CensusTally.h"

#include <algorithm>
#include <cstddef>

namespace {
// The board's order (row after row) is the store's transposed (column after column). Square tiles
// keep both sides of the copy within the cache; the board's side is often a power of two, whose
// stride would map a whole tile's column onto a few cache sets, so the board's side is walked
// along and the store's, whose stride is not one, across.
constexpr int Tile = 64;

template <class TVisit> void ForEachCell(int side, TVisit visit) {
  for (int y0 = 0; y0 < side; y0 += Tile) {
    const int y1 = std::min(y0 + Tile, side);
    for (int x0 = 0; x0 < side; x0 += Tile) {
      const int x1 = std::min(x0 + Tile, side);
      for (int y = y0; y < y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(side);
        for (int x = x0; x < x1; ++x) visit(row + static_cast<std::size_t>(x), x + 1, y + 1);
      }
    }
  }
}
} // namespace

void TOcean::Start(std::uint64_t seed, const TModelSettings& settings,
                   const std::function<void()>& giveWay) {
  State.Settings = settings;
  State.RandomSource.RandSeed(seed);
  State.SeedOcean(giveWay);
}

// The old layers of the interior, counted as the next board update counts them; that update's
// other work, restarting breeding counters that reached the breeding time, does not change the
// count. Counted in place, as a copy of a large ocean would double its memory for a moment.
TOceanCensus TOcean::Census() const {
  const int side = FieldSize();
  TCensusTally tally;
  for (int i = 1; i <= side; ++i)
    for (int j = 1; j <= side; ++j) tally.Count(CellWord(State.Cells[i][j]) & OldBits);
  return {State.Chronon, tally.Fish(), tally.Sharks()};
}

TOceanImage TOcean::Save() const {
  TOceanImage image;
  image.Settings = State.Settings;
  image.Settings.FieldSize = FieldSize();
  image.Chronon = State.Chronon;
  image.Generator = State.RandomSource.DefaultGenerator().Words();
  const int side = FieldSize();
  const std::size_t cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
  image.Fish.resize(cells);
  image.Sharks.resize(cells);
  image.Hunger.resize(cells);
  ForEachCell(side, [&](std::size_t k, int i, int j) {
    const TCell& cell = State.Cells[i][j];
    image.Fish[k] = cell.FishOld;
    image.Sharks[k] = cell.SharkOld;
    image.Hunger[k] = cell.SharkOld != 0 ? State.Hunger[i][j] : 0;
  });
  return image;
}

void TOcean::Open(const TOceanImage& image) {
  State.Settings = image.Settings;
  State.ResetOcean();
  State.Chronon = image.Chronon;
  State.RandomSource.DefaultGenerator().Resume(TPcg32Engine::FromWords(image.Generator));
  TCensusTally tally;
  ForEachCell(image.Side(), [&](std::size_t k, int i, int j) {
    TCell& cell = State.Cells[i][j];
    cell.FishOld = cell.FishNew = image.Fish[k];
    cell.SharkOld = cell.SharkNew = image.Sharks[k];
    State.Hunger[i][j] = State.HungerNew[i][j] = image.Hunger[k];
    tally.Count(CellWord(cell) & OldBits);
  });
  State.RefreshCellHalo();
  State.RefreshHalo(State.Hunger);
  State.RefreshHalo(State.HungerNew);
  State.FishCount = tally.Fish();
  State.SharkCount = tally.Sharks();
}
