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
#include "SnapshotFile.h"
#include "StandardError.h"
#include "Sweep.h"
#include "SweepJournal.h"
#include "Warnings.h"
#include "WorkerPlan.h"

#include <deque>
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

// The ocean of a run and what its snapshots carry besides: the rows since its start (the latest of
// them), its start seed and whether it was edited.
class TKeptRun {
public:
  explicit TKeptRun(const TRunOptions& options) : Options(options) {
    if (!options.From) {
      StartRun(Ocean, options.Request.Seed, options.Request.Model);
      return;
    }
    RestoreSnapshot(*options.From, Ocean);
    Ocean.SetSettings(options.Request.Model);
    History.assign(options.From->History.begin(), options.From->History.end());
  }

  TOcean Ocean;
  std::deque<TOceanCensus> History;

  void Record(const TCensusRow& row) {
    if (Options.SavePath.empty()) return;
    History.push_back(row);
    if (History.size() > LargestSnapshotHistory) History.pop_front();
    const bool due = Options.SaveEvery > 0 && row.Chronon % Options.SaveEvery == 0;
    // The last update's ocean is kept at the end, by the file opened at the start.
    if (due && Ocean.Chronon() <= Options.Request.Chronons)
      SaveSnapshot(Options.SavePath, Snapshot());
  }

  // A run that stops on extinction and was kept as it stopped goes on no further: its last row
  // found the fish extinct or filling the ocean.
  bool StoppedOnExtinction() const {
    if (!Options.Request.StopOnExtinction || History.empty()) return false;
    const std::int32_t cells = Ocean.FieldSize() * Ocean.FieldSize();
    return History.back().Fish == 0 || History.back().Fish == cells;
  }

  TSnapshot Snapshot() const {
    return CaptureSnapshot(Ocean, Options.Request.Seed, Options.From && Options.From->Edited,
                           {History.begin(), History.end()});
  }

private:
  const TRunOptions& Options;
};

} // namespace

void ReportError(std::string_view message) {
  WriteStandardError("nerim-batch: " + Printable(message) + "\n");
}

bool RunCommand(const TRunOptions& options) {
  TOutput csv(options.CsvPath);
  for (const std::string& warning : RunWarnings(options.Request.Model)) ReportError(warning);
  std::optional<TOutput> plot;
  if (!options.PlotPath.empty()) plot.emplace(options.PlotPath);
  std::optional<TAtomicFile> save;
  if (!options.SavePath.empty()) save.emplace(options.SavePath);
  // On the heap, as are the run's ocean and history: the envelope's fixed size is large for a
  // stack. A run that goes on from a snapshot charts its whole history.
  const auto census = std::make_unique<TCensusEnvelope>();
  const auto run = std::make_unique<TKeptRun>(options);
  if (plot && options.From)
    for (const TOceanCensus& row : options.From->History) census->Add(row);
  csv.Write(CensusCsvHeader);
  if (!run->StoppedOnExtinction()) {
    ContinueChronons(run->Ocean, options.Request, [&](const TCensusRow& row) {
      csv.Write(CensusCsvLine(row));
      if (plot) census->Add(row);
      run->Record(row);
    });
  }
  return FinishEach({[&] { csv.Finish(); },
                     [&] {
                       if (!plot) return;
                       plot->Write(ChartPng(*census, ChartTitle(options.Request)));
                       plot->Finish();
                     },
                     [&] {
                       if (!save) return;
                       save->Write(EncodeSnapshot(run->Snapshot()));
                       save->Commit();
                     }});
}

bool SweepCommand(TSweepOptions options) {
  TOutput csv(options.CsvPath);
  for (const std::string& warning : SweepWarnings(options)) ReportError(warning);
  const std::vector<TSweepJob> jobs = SweepJobs(options);
  // Before the journal is opened: a sweep refused for its memory leaves nothing behind.
  const TWorkerPlan plan = PlanWorkers(options, jobs.size(), options.JobsGiven, UsableProcessors(),
                                       AvailableMemory(), "--jobs ");
  for (const std::string& warning : plan.Warnings) ReportError(warning);
  options.Jobs = plan.Workers;
  TSweepJournal journal(options);
  const std::vector<TSweepJob> missing = journal.Missing(jobs);
  std::vector<TRunSummary> added;
  {
    TProgress progress(ProgressStyle(options.Progress, isatty(STDERR_FILENO) == 1),
                       options.Shard ? "sweep shard " + ShardName(*options.Shard) : "sweep",
                       jobs.size());
    if (journal.Kept() > 0) progress.Show(journal.Kept());
    added = RunSweep(
        missing, options, [&](std::size_t finished) { progress.Show(journal.Kept() + finished); },
        {}, [&](const TRunSummary& summary) { journal.Append(summary); });
  }
  const std::vector<TRunSummary> summaries = journal.Whole(jobs, added);
  csv.Write(options.Shard ? ShardCsv(options, summaries)
                          : SweepCsv(summaries, SweepColumns(options)));
  const bool finished = FinishEach({[&] { csv.Finish(); }});
  if (finished) journal.Remove();
  return finished;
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
