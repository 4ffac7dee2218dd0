// How fast nerim-batch runs the ocean, and how much memory the program needs: whole runs at the
// window's default settings, each from its own seed, and the built program's peak memory for a
// short and a long run with both outputs. The summary lines are what the run command can promise.
#include "RunChronons.h"
#include "Summary.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* RateCounter = "chronons_per_second";
constexpr const char* PeakCounter = "peak_kilobytes";

void BM_RunChronons(benchmark::State& state) {
  const auto chronons = static_cast<std::int32_t>(state.range(0));
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunChronons({seed++, chronons, {}, false}));
  state.counters[RateCounter] = benchmark::Counter(
      static_cast<double>(state.iterations()) * chronons, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunChronons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The peak resident memory of nerim-batch writing the table and the chart of a run, from the
// kernel's account of the finished child.
long PeakKilobytes(const std::string& chronons, const std::filesystem::path& directory) {
  const std::string csv = (directory / "run.csv").string();
  const std::string png = (directory / "run.png").string();
  const char* argv[] = {NERIM_BATCH,      "run",   "--seed",    "1",      "--chronons",
                        chronons.c_str(), "--csv", csv.c_str(), "--plot", png.c_str(),
                        nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    execv(NERIM_BATCH, const_cast<char**>(argv));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    throw std::runtime_error("nerim-batch failed");
  return usage.ru_maxrss;
}

void BM_PeakMemory(benchmark::State& state) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("nerim-batch-bench." + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  long peak = 0;
  for (auto _ : state) peak = PeakKilobytes(std::to_string(state.range(0)), directory);
  std::filesystem::remove_all(directory);
  state.counters[PeakCounter] = static_cast<double>(peak);
}
// One run each: the long one takes half a minute.
BENCHMARK(BM_PeakMemory)->Arg(10'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
  const TSummaryReporter reporter = RunBenchmarks(argc, argv);
  std::cout << "batch chronons per second: "
            << static_cast<long long>(reporter.Counter("BM_RunChronons/10000", RateCounter))
            << '\n';
  const double shortPeak = reporter.Counter("BM_PeakMemory/10000/iterations:1", PeakCounter);
  const double longPeak = reporter.Counter("BM_PeakMemory/1000000/iterations:1", PeakCounter);
  std::cout << "batch peak memory at 10^4 vs 10^6 chronons with --csv and --plot: "
            << (shortPeak > 0 ? longPeak / shortPeak : 0) << '\n';
}
