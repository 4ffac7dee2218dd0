// The fast model against the straightforward reference: the same seeded run of 1000 chronons at
// the default settings, each chronon as a board update with a step drives the ocean, and the heap
// allocations the fast model makes on the way.
#include "HeapCount.h"
#include "Ocean.h"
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
      ocean.Advance(false);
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
BENCHMARK(BM_Chronons<TOcean>)->MinTime(MinimumSeconds)->Unit(benchmark::kMillisecond);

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
  const std::string fast = RunName("BM_Chronons<TOcean>");
  std::cout << "chronon speedup over reference: "
            << results.Nanoseconds(reference) / results.Nanoseconds(fast) << "x\n";
  std::cout << "heap allocations per chronon: " << results.Counter(fast, AllocationsCounter)
            << '\n';
}
