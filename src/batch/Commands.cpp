#include "Commands.h"

#include "AtomicFile.h"
#include "Chart.h"
#include "Csv.h"
#include "Sweep.h"

#include <iostream>
#include <memory>

namespace {

// Where an output goes: the file named by option, or standard output when it names none.
class TOutput {
public:
  TOutput(std::string_view option, const std::string& path) : FOption(option) {
    if (!path.empty()) Guard([&] { FFile = std::make_unique<TAtomicFile>(path); });
  }
  bool ToFile() const { return FFile != nullptr; }
  void Write(std::string_view bytes) {
    if (ToFile())
      Guard([&] { FFile->Write(bytes); });
    else
      std::cout << bytes << std::flush;
  }
  void Commit() {
    if (ToFile()) Guard([&] { FFile->Commit(); });
  }

private:
  template <class TAction> void Guard(TAction action) {
    try {
      action();
    } catch (const TFileError& error) {
      Reject(FOption, error.what());
    }
  }

  std::string_view FOption;
  std::unique_ptr<TAtomicFile> FFile;
};

std::string ChartTitle(const TRunRequest& request) {
  const TModelSettings& model = request.Model;
  return "seed " + std::to_string(request.Seed) + ", shares " + std::to_string(model.FishShare) +
         " % / " + std::to_string(model.SharkShare) + " %, breeding " +
         std::to_string(model.FishBreed) + " / " + std::to_string(model.SharkBreed) + ", fasting " +
         std::to_string(model.Starve) + (model.Variant2 ? ", variant 2" : "");
}

void ShowProgress(std::size_t finished, std::size_t total) {
  std::cerr << "\rsweep: " << finished << " of " << total << " runs done" << std::flush;
}

} // namespace

void RunCommand(const TRunOptions& options) {
  TOutput csv("--csv", options.CsvPath);
  TOutput plot("--plot", options.PlotPath);
  const std::vector<TCensusRow> rows = RunChronons(options.Request);
  csv.Write(CensusCsv(rows));
  if (plot.ToFile()) plot.Write(ChartPng(rows, ChartTitle(options.Request)));
  csv.Commit();
  plot.Commit();
}

void SweepCommand(const TSweepOptions& options) {
  TOutput csv("--csv", options.CsvPath);
  const std::vector<TSweepJob> jobs = SweepJobs(options);
  ShowProgress(0, jobs.size());
  const std::vector<TRunSummary> summaries = RunSweep(
      jobs, options, [&jobs](std::size_t finished) { ShowProgress(finished, jobs.size()); });
  std::cerr << '\n';
  csv.Write(SweepCsv(summaries));
  csv.Commit();
}
