#include "Commands.h"

#include "CensusEnvelope.h"
#include "Chart.h"
#include "ChartTitle.h"
#include "Csv.h"
#include "Merge.h"
#include "Output.h"
#include "PrintableText.h"
#include "ShardCsv.h"
#include "StandardError.h"
#include "Sweep.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

// Rewritten in place as runs finish; the line ends before anything else reaches standard error,
// also when the sweep fails.
class TProgressLine {
public:
  TProgressLine(std::string what, std::size_t total) : FWhat(std::move(what)), FTotal(total) {
    Show(0);
  }
  ~TProgressLine() { WriteStandardError("\n"); }
  TProgressLine(const TProgressLine&) = delete; // one line, ended once
  TProgressLine& operator=(const TProgressLine&) = delete;

  void Show(std::size_t finished) const {
    WriteStandardError("\r" + FWhat + ": " + std::to_string(finished) + " of " +
                       std::to_string(FTotal) + " runs done");
  }

private:
  std::string FWhat;
  std::size_t FTotal;
};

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

bool SweepCommand(const TSweepOptions& options) {
  TOutput csv(options.CsvPath);
  const std::vector<TSweepJob> jobs = SweepJobs(options);
  std::vector<TRunSummary> summaries;
  {
    const TProgressLine progress(
        options.Shard ? "sweep shard " + ShardName(*options.Shard) : "sweep", jobs.size());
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
