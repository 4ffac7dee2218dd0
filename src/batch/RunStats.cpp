/*
 * Reduces a run's census rows to its statistics. A pointer to a member of TCensusRow picks the
 * population, so fish and sharks go through the same scans, and the period is left to
 * DominantPeriod.
 */
#include "RunStats.h"

#include "Period.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using TPopulation = std::int32_t TCensusRow::*;

TPopulationStats Stats(std::span<const TCensusRow> rows, TPopulation population) {
  // The least and greatest of no rows are undefined, which is why rows must not be empty.
  const auto [min, max] = std::ranges::minmax(rows, {}, population);
  double sum = 0;
  for (const TCensusRow& row : rows) sum += row.*population;
  return {min.*population, sum / static_cast<double>(rows.size()), max.*population};
}

std::optional<std::int32_t> Extinction(std::span<const TCensusRow> rows, TPopulation population) {
  const auto found = std::ranges::find(rows, 0, population);
  if (found == rows.end()) return std::nullopt;
  return found->Chronon;
}

std::optional<std::int32_t> FishPeriod(std::span<const TCensusRow> rows) {
  // If a population is first 0 in row 40, the curve is the 39 rows before it. If that happens in
  // the first row, the curve is empty and DominantPeriod finds none.
  const auto firstExtinction = std::ranges::find_if(
      rows, [](const TCensusRow& row) { return row.Fish == 0 || row.Sharks == 0; });
  std::vector<std::int32_t> fish;
  std::transform(rows.begin(), firstExtinction, std::back_inserter(fish),
                 [](const TCensusRow& row) { return row.Fish; });
  return DominantPeriod(fish);
}

} // namespace

TRunStats RunStats(std::span<const TCensusRow> rows) {
  return {Extinction(rows, &TCensusRow::Fish), Extinction(rows, &TCensusRow::Sharks),
          Stats(rows, &TCensusRow::Fish), Stats(rows, &TCensusRow::Sharks), FishPeriod(rows)};
}
