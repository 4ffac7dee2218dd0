#include "Commands.h"

#include "CensusEnvelope.h"
#include "Chart.h"
#include "Csv.h"
#include "Merge.h"
#include "Output.h"
#include "ShardCsv.h"
#include "Sweep.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

std::string ChartTitle(const TRunRequest& request) {
  const TModelSettings& model = request.Model;
  return "seed " + std::to_string(request.Seed) + ", shares " + std::to_string(model.FishPercent) +
         " % / " + std::to_string(model.SharkPercent) + " %, breeding " +
         std::to_string(model.FishBreed) + " / " + std::to_string(model.SharkBreed) + ", fasting " +
         std::to_string(model.SharkStarve) + (model.Variant2 ? ", variant 2" : "");
}

void ShowProgress(const std::string& what, std::size_t finished, std::size_t total) {
  std::cerr << '\r' << what << ": " << finished << " of " << total << " runs done" << std::flush;
}

// Throws TFileError.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  if (!file || file.bad()) throw TFileError("cannot read " + path + ": " + std::strerror(errno));
  return bytes.str();
}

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

void ReportError(std::string_view message) { std::cerr << "nerim-batch: " << message << '\n'; }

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
  const std::string what = options.Shard ? "sweep shard " + ShardName(*options.Shard) : "sweep";
  ShowProgress(what, 0, jobs.size());
  const std::vector<TRunSummary> summaries = RunSweep(
      jobs, options, [&](std::size_t finished) { ShowProgress(what, finished, jobs.size()); });
  std::cerr << '\n';
  csv.Write(options.Shard ? ShardCsv(options, summaries) : SweepCsv(summaries));
  return FinishEach({[&] { csv.Finish(); }});
}

int MergeCommand(const TMergeOptions& options) {
  TOutput csv(options.CsvPath);
  std::vector<TShardText> shards;
  for (const std::string& path : options.ShardPaths) {
    try {
      shards.push_back({path, ReadWhole(path)});
    } catch (const TFileError& error) {
      ReportError(std::string("merge: ") + error.what());
      return MergeRefused;
    }
  }
  const TMergeResult merged = MergeShards(shards);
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
