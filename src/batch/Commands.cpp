#include "Commands.h"

#include "CensusEnvelope.h"
#include "Chart.h"
#include "ChartTitle.h"
#include "Csv.h"
#include "Limits.h"
#include "Merge.h"
#include "Output.h"
#include "PrintableText.h"
#include "Progress.h"
#include "ShardCsv.h"
#include "StandardError.h"
#include "Sweep.h"
#include "Warnings.h"
#include "WorkerPlan.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Every step is tried, whichever failed before it.
bool FinishEach(std::initializer_list<std::function<void()>> steps) {
  bool finished = true;
  for (const std::function<void()>& step : steps) {
    try {
      step();
    } catch (const std::exception& error) {
      ReportError(error.what());
      finished = false;
    }
  }
  return finished;
}

} // namespace

void ReportError(std::string_view message) {
  WriteStandardError("nerim-batch: " + Printable(message) + "\n");
}

bool RunCommand(const TRunOptions& options) {
  TOutput csv(options.CsvPath);
  for (const std::string& warning : RunWarnings(options.Request.Model)) ReportError(warning);
  std::optional<TOutput> plot;
  if (!options.PlotPath.empty()) plot.emplace(options.PlotPath);
  // On the heap: the envelope's fixed size is large for a stack.
  const auto census = std::make_unique<TCensusEnvelope>();
  csv.Write(CensusCsvHeader);
  StreamChronons(options.Request, [&](const TCensusRow& row) {
    csv.Write(CensusCsvLine(row));
    if (plot) census->Add(row);
  });
  return FinishEach({[&] { csv.Finish(); },
                     [&] {
                       if (!plot) return;
                       plot->Write(ChartPng(*census, ChartTitle(options.Request)));
                       plot->Finish();
                     }});
}

bool SweepCommand(TSweepOptions options) {
  TOutput csv(options.CsvPath);
  for (const std::string& warning : SweepWarnings(options)) ReportError(warning);
  const std::vector<TSweepJob> jobs = SweepJobs(options);
  const TWorkerPlan plan = PlanWorkers(options, jobs.size(), options.JobsGiven, UsableProcessors(),
                                       AvailableMemory(), "--jobs ");
  for (const std::string& warning : plan.Warnings) ReportError(warning);
  options.Jobs = plan.Workers;
  std::vector<TRunSummary> summaries;
  {
    TProgress progress(ProgressStyle(options.Progress, isatty(STDERR_FILENO) == 1),
                       options.Shard ? "sweep shard " + ShardName(*options.Shard) : "sweep",
                       jobs.size());
    summaries = RunSweep(jobs, options, [&](std::size_t finished) { progress.Show(finished); });
  }
  csv.Write(options.Shard ? ShardCsv(options, summaries)
                          : SweepCsv(summaries, SweepColumns(options)));
  return FinishEach({[&] { csv.Finish(); }});
}

int MergeCommand(const TMergeOptions& options) {
  TOutput csv(options.CsvPath);
  const TMergeResult merged = MergeShards(options.ShardPaths, ParseSweepArguments);
  for (const std::string& line : merged.Messages) ReportError(line);
  if (merged.ExitCode != 0) return merged.ExitCode;
  csv.Write(merged.Csv);
  return FinishEach({[&] { csv.Finish(); }}) ? 0 : 1;
}

void ShowText(const TShowText& show) {
  TOutput out{std::string(StandardOutputName)};
  out.Write(show.Text);
  out.Finish();
}
