// A console reporter that also keeps each benchmark's results by name, so that a program can
// print its comparisons as summary lines once all benchmarks have run side by side.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

class TSummaryReporter : public benchmark::ConsoleReporter {
public:
  // Without colours, whose codes would run into the summary lines that follow the table.
  TSummaryReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;

  // Processor time per iteration in nanoseconds (unlike the wall clock, it does not count the
  // time that other processes take on a busy machine), and a counter's value, of the named
  // benchmark.
  double Nanoseconds(const std::string& name) const;
  double Counter(const std::string& name, const std::string& counter) const;

private:
  std::map<std::string, Run> Runs;
};

// Runs every benchmark of the program with the reporter.
TSummaryReporter RunBenchmarks(int argc, char** argv);
