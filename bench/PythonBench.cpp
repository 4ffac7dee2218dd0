// How fast a script gets a run: nerim.run called from the embedded Python interpreter beside the
// run that nerim-batch makes (RunChronons, without writing its CSV, so the module is held to the
// model's own speed), both 100,000 chronons from the same seeds, side by side in one process.
#include "RunChronons.h"
#include "Summary.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <pybind11/embed.h>

namespace py = pybind11;

namespace {

constexpr std::int32_t Chronons = 100'000;
constexpr const char* RateCounter = "chronons_per_second";
constexpr const char* BatchName = "BM_BatchRun/iterations:2";
constexpr const char* PythonName = "BM_PythonRun/iterations:2";

void CountChronons(benchmark::State& state) {
  state.counters[RateCounter] = benchmark::Counter(
      static_cast<double>(state.iterations()) * Chronons, benchmark::Counter::kIsRate);
}

void BM_BatchRun(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunChronons({seed++, Chronons, {}, false}));
  CountChronons(state);
}
// Each run takes seconds: two of each are enough for a steady figure.
BENCHMARK(BM_BatchRun)->Iterations(2)->Unit(benchmark::kSecond);

void BM_PythonRun(benchmark::State& state) {
  const py::object run = py::module_::import("nerim").attr("run");
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(run(seed++, Chronons).ptr());
  CountChronons(state);
}
BENCHMARK(BM_PythonRun)->Iterations(2)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
  const py::scoped_interpreter interpreter;
  py::module_::import("sys").attr("path").attr("insert")(0, NERIM_PYTHON_DIR);
  const TSummaryReporter reporter = RunBenchmarks(argc, argv);
  const double batch = reporter.Counter(BatchName, RateCounter);
  std::cout << "python run chronons per second vs nerim-batch: "
            << (batch > 0 ? reporter.Counter(PythonName, RateCounter) / batch : 0) << '\n';
}
