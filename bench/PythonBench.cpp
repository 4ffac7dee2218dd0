// How fast a script gets a run: nerim.run called from the embedded Python interpreter beside the
// run that nerim-batch makes (RunChronons, without writing its CSV, so the module is held to the
// model's own speed), both 100,000 chronons from the same seeds, side by side in one process.
// And how far Python threads with oceans of their own go at once: two threads, each stepping its
// own ocean, beside one thread doing one ocean's share, by the wall clock.
#include "RunChronons.h"
#include "Summary.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <pybind11/embed.h>
#include <string>

namespace py = pybind11;

namespace {

constexpr std::int32_t Chronons = 100'000;
constexpr const char* RateCounter = "chronons_per_second";
constexpr const char* BatchName = "BM_BatchRun/iterations:2";
constexpr const char* PythonName = "BM_PythonRun/iterations:2";
// Each thread's share: most of a second, five times over, as a moment's disturbance on a shared
// machine weighs on a share of a second.
constexpr std::int32_t ThreadSteps = 20'000;
constexpr int ThreadIterations = 5;

// Every ocean from the same seed, so that each thread has the same work.
constexpr const char* StepInThreads = R"(
import threading
import nerim

def step_in_threads(count, steps):
    oceans = [nerim.Ocean(1) for _ in range(count)]
    threads = [threading.Thread(target=ocean.step, args=(steps,)) for ocean in oceans]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
)";

void CountChronons(benchmark::State& state, double perIteration = Chronons) {
  state.counters[RateCounter] = benchmark::Counter(
      static_cast<double>(state.iterations()) * perIteration, benchmark::Counter::kIsRate);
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

// Chronons per second of the wall clock, all threads together.
void BM_PythonThreads(benchmark::State& state) {
  const py::object stepInThreads = py::module_::import("__main__").attr("step_in_threads");
  const auto threads = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) stepInThreads(threads, ThreadSteps);
  CountChronons(state, static_cast<double>(threads) * ThreadSteps);
}
BENCHMARK(BM_PythonThreads)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(ThreadIterations)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The first benchmark's rate over the second's; 0 when either was filtered out.
double RateRatio(const TSummaryReporter& reporter, const std::string& name,
                 const std::string& base) {
  const double rate = reporter.Counter(base, RateCounter);
  return rate > 0 ? reporter.Counter(name, RateCounter) / rate : 0;
}

std::string ThreadsName(int threads) {
  return "BM_PythonThreads/" + std::to_string(threads) +
         "/iterations:" + std::to_string(ThreadIterations) + "/real_time";
}

} // namespace

int main(int argc, char** argv) {
  const py::scoped_interpreter interpreter;
  py::module_::import("sys").attr("path").attr("insert")(0, NERIM_PYTHON_DIR);
  py::exec(StepInThreads);
  const TSummaryReporter reporter = RunBenchmarks(argc, argv);
  std::cout << "python run chronons per second vs nerim-batch: "
            << RateRatio(reporter, PythonName, BatchName) << '\n';
  std::cout << "python two threads vs one: " << RateRatio(reporter, ThreadsName(2), ThreadsName(1))
            << '\n';
}
