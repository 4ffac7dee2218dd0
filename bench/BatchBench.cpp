// How fast nerim-batch runs the ocean: whole runs at the window's default settings, each from its
// own seed. The summary line is what the run command can promise per second.
#include "RunChronons.h"

#include <benchmark/benchmark.h>
#include <iostream>

namespace {

constexpr const char* RateCounter = "chronons_per_second";

void BM_RunChronons(benchmark::State& state) {
  const auto chronons = static_cast<std::int32_t>(state.range(0));
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunChronons({seed++, chronons, {}, false}));
  state.counters[RateCounter] = benchmark::Counter(
      static_cast<double>(state.iterations()) * chronons, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunChronons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Shows the usual table and keeps the rate of the longest run for the summary line.
class TRateReporter : public benchmark::ConsoleReporter {
public:
  // Without colours, whose codes would run into the summary line that follows the table.
  TRateReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (const auto rate = run.counters.find(RateCounter); rate != run.counters.end())
        Rate = rate->second.value;
    ConsoleReporter::ReportRuns(runs);
  }

  double Rate = 0;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::cout << "batch chronons per second: " << static_cast<long long>(reporter.Rate) << '\n';
}
