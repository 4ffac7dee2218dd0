#include "Snapshot.h"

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

TSnapshot CaptureSnapshot(const TOcean& ocean, std::uint64_t startSeed, bool edited,
                          std::vector<TOceanCensus> history) {
  TSnapshot snapshot;
  snapshot.Settings = ocean.Settings;
  snapshot.Settings.FieldSize = ocean.FieldSize();
  snapshot.Chronon = ocean.Chronon;
  snapshot.StartSeed = startSeed;
  snapshot.Generator = ocean.RandomSource.DefaultGenerator().Words();
  snapshot.Edited = edited;
  const int side = ocean.FieldSize();
  const std::size_t cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
  snapshot.Fish.resize(cells);
  snapshot.Sharks.resize(cells);
  snapshot.Hunger.resize(cells);
  ForEachCell(side, [&](std::size_t k, int i, int j) {
    const TCell& cell = ocean.Cells[i][j];
    snapshot.Fish[k] = cell.FishOld;
    snapshot.Sharks[k] = cell.SharkOld;
    snapshot.Hunger[k] = cell.SharkOld != 0 ? ocean.Hunger[i][j] : 0;
  });
  if (history.size() > LargestSnapshotHistory)
    history.erase(history.begin(), history.end() - LargestSnapshotHistory);
  snapshot.History = std::move(history);
  return snapshot;
}

void RestoreSnapshot(const TSnapshot& snapshot, TOcean& ocean) {
  ocean.Settings = snapshot.Settings;
  ocean.ResetOcean();
  ocean.Chronon = snapshot.Chronon;
  ocean.RandomSource.DefaultGenerator().Resume(TPcg32Engine::FromWords(snapshot.Generator));
  TCensusTally tally;
  ForEachCell(snapshot.Side(), [&](std::size_t k, int i, int j) {
    TCell& cell = ocean.Cells[i][j];
    cell.FishOld = cell.FishNew = snapshot.Fish[k];
    cell.SharkOld = cell.SharkNew = snapshot.Sharks[k];
    ocean.Hunger[i][j] = ocean.HungerNew[i][j] = snapshot.Hunger[k];
    tally.Count(CellWord(cell) & OldBits);
  });
  ocean.RefreshCellHalo();
  ocean.RefreshHalo(ocean.Hunger);
  ocean.RefreshHalo(ocean.HungerNew);
  ocean.FishCount = tally.Fish();
  ocean.SharkCount = tally.Sharks();
}
