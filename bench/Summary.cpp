/*
 * Runs the program's benchmarks and files each reported run under its full name, so the lookups
 * have results only once RunBenchmarks has returned the reporter.
 */
#include "Summary.h"

void TSummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) Runs.insert_or_assign(run.benchmark_name(), run);
  ConsoleReporter::ReportRuns(runs);
}

// A missing benchmark (filtered out on the command line) reads as 0.
double TSummaryReporter::Nanoseconds(const std::string& name) const {
  const auto run = Runs.find(name);
  if (run == Runs.end()) return 0;
  // The accumulated time covers all iterations, in seconds: 2 s over 1000 iterations gives 0.002
  // s, returned as 2,000,000 ns.
  const double seconds = run->second.cpu_accumulated_time / run->second.iterations;
  return seconds * 1e9;
}

double TSummaryReporter::Counter(const std::string& name, const std::string& counter) const {
  const auto run = Runs.find(name);
  if (run == Runs.end()) return 0;
  const auto value = run->second.counters.find(counter);
  return value == run->second.counters.end() ? 0 : value->second.value;
}

TSummaryReporter RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter;
}
