// The fast model against the straightforward reference: the same seeded run of 1000 chronons at
// the default settings, each chronon as a board update with a step drives the ocean, and the heap
// allocations the fast model makes on the way.
#include "HeapCount.h"
#include "Ocean.h"
#include "OceanState.h"
#include "Random.h"
#include "ReferenceOcean.h"
#include "Summary.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

namespace {

constexpr int Chronons = 1000;
constexpr std::uint64_t Seed = 4711;
constexpr const char* AllocationsCounter = "allocations_per_chronon";

template <class TModel> void BM_Chronons(benchmark::State& state) {
  static TModel ocean; // large: kept off the stack
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ocean.RandomSource.RandSeed(Seed);
    ocean.SeedOcean();
    state.ResumeTiming();
    const std::uint64_t before = HeapAllocations();
    for (int chronon = 0; chronon < Chronons; ++chronon) {
      ocean.BeginUpdate();
      ocean.Advance();
    }
    allocations += HeapAllocations() - before;
    benchmark::DoNotOptimize(ocean.Cells);
  }
  const double chronons = static_cast<double>(state.iterations()) * Chronons;
  state.counters[AllocationsCounter] = static_cast<double>(allocations) / chronons;
}
// Long enough for several runs of the reference as well, whose single run would leave the ratio
// to the chance of one moment on a busy machine.
constexpr double MinimumSeconds = 2.0;
BENCHMARK(BM_Chronons<TReferenceOcean>)->MinTime(MinimumSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chronons<TOceanState>)->MinTime(MinimumSeconds)->Unit(benchmark::kMillisecond);

// Chronons of the fast model at a field size, after a few to settle; its counter is the cells
// updated per second, so that sizes compare directly.
constexpr const char* CellsCounter = "cells_per_second";
void BM_CellUpdates(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  TOcean ocean;
  TModelSettings settings;
  settings.FieldSize = size;
  ocean.Start(Seed, settings);
  ocean.Step(3, [](const TOceanCensus&) { return true; });
  for (auto _ : state) ocean.Step();
  const double cells = static_cast<double>(size) * size;
  state.counters[CellsCounter] = benchmark::Counter(cells * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CellUpdates)
    ->Arg(72)
    ->Arg(1024)
    ->Arg(4096)
    ->MinTime(MinimumSeconds)
    ->Unit(benchmark::kMillisecond);

// Seeding an ocean of 4096 × 4096 at the default shares, the fast model against the reference:
// the same draws and the same ocean, so the difference is how the cells are looked at.
constexpr int SeededSize = 4096;
template <class TModel> void BM_Seeding(benchmark::State& state) {
  static TModel ocean; // large: kept off the stack
  ocean.Settings.FieldSize = SeededSize;
  for (auto _ : state) {
    ocean.RandomSource.RandSeed(Seed);
    ocean.SeedOcean();
    benchmark::DoNotOptimize(ocean.Cells);
  }
}
BENCHMARK(BM_Seeding<TReferenceOcean>)->MinTime(MinimumSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seeding<TOceanState>)->MinTime(MinimumSeconds)->Unit(benchmark::kMillisecond);

// The name under which the library reports a benchmark of this file: with its minimum time.
std::string RunName(const std::string& benchmark) {
  char minimumTime[32];
  std::snprintf(minimumTime, sizeof minimumTime, "/min_time:%.3f", MinimumSeconds);
  return benchmark + minimumTime;
}

} // namespace

int main(int argc, char** argv) {
  const TSummaryReporter results = RunBenchmarks(argc, argv);
  const std::string reference = RunName("BM_Chronons<TReferenceOcean>");
  const std::string fast = RunName("BM_Chronons<TOceanState>");
  std::cout << "chronon speedup over reference: "
            << results.Nanoseconds(reference) / results.Nanoseconds(fast) << "x\n";
  const double at72 = results.Counter(RunName("BM_CellUpdates/72"), CellsCounter);
  for (const int size : {1024, 4096}) {
    const double atSize =
        results.Counter(RunName("BM_CellUpdates/" + std::to_string(size)), CellsCounter);
    std::cout << "cell updates per second at " << size << " vs 72: " << atSize / at72 << "\n";
  }
  std::cout << "seeding speedup over reference at " << SeededSize << ": "
            << results.Nanoseconds(RunName("BM_Seeding<TReferenceOcean>")) /
                   results.Nanoseconds(RunName("BM_Seeding<TOceanState>"))
            << "x\n";
  std::cout << "heap allocations per chronon: " << results.Counter(fast, AllocationsCounter)
            << '\n';
}
