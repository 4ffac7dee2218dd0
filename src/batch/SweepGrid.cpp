/*
 * Builds the grid by widening a list, which begins with base alone, once per range, and computes
 * each run's seed directly from its index.
 */
#include "SweepGrid.h"

std::int64_t ValueCount(const TSweepRange& range) {
  // Widened to 64 bits before the subtraction, which could overflow 32; 1 to 10 in steps of 4
  // gives 9 / 4 + 1 = 3 values: 1, 5 and 9.
  return (std::int64_t{range.To} - range.From) / range.Step + 1;
}

std::vector<TModelSettings> Combinations(std::span<const TSweepRange> ranges,
                                         const TModelSettings& base) {
  std::vector<TModelSettings> combinations{base};
  for (const TSweepRange& range : ranges) {
    std::vector<TModelSettings> widened;
    for (const TModelSettings& settings : combinations)
      for (std::int64_t k = 0; k < ValueCount(range); ++k) {
        widened.push_back(settings);
        widened.back().*range.Parameter->Member =
            static_cast<std::int32_t>(range.From + k * range.Step);
      }
    combinations = std::move(widened);
  }
  return combinations;
}

std::uint64_t RunSeed(std::uint64_t sweepSeed, std::uint64_t runIndex) {
  // The product, which may wrap around, replaces runIndex + 1 single steps, so a shard needs no
  // seeds of earlier runs.
  std::uint64_t z = sweepSeed + (runIndex + 1) * 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}
