#include "SweepBinding.h"

#include "Checks.h"
#include "Interruption.h"
#include "ModelLock.h"
#include "SettingsBinding.h"
#include "SweepTable.h"

#include <algorithm>
#include <optional>
#include <pybind11/stl.h>
#include <thread>

namespace py = pybind11;

namespace {

constexpr const char* SweepDoc = R"(The summaries of a sweep, as nerim-batch sweep writes them.

Makes runs runs of chronons chronons for every combination of the swept settings and returns one
row per run, in grid order: a structured array with the columns of nerim-batch sweep's CSV
(fish_extinct, sharks_extinct and fish_period are floats, NaN where the CSV leaves the cell
empty). grid maps setting names (fish_share, shark_share, fish_breed, shark_breed, starve) to a
range of values or a single int; the first entry varies slowest. Settings not swept come from
settings (default Settings()), variant2 too. Run r of combination c has the seed nerim-batch
gives it, so run(row["seed"], chronons, ...) with the row's settings repeats it. The runs go to
jobs worker processes (default: one per hardware thread), as the model allows one run at a time
in a process. Ctrl-C (KeyboardInterrupt) ends it within a fraction of a second and stops every
worker.)";

// A range of Python's, or a single value.
TSweepRange GridRange(const std::string& name, const py::handle& values) {
  const TModelParameter* parameter = FindPythonParameter(name);
  if (!parameter) throw py::value_error("grid: there is no setting named '" + name + "'");
  const std::string where = "grid['" + name + "']";
  std::int64_t from = 0, to = 0, step = 1;
  if (py::isinstance<py::int_>(values) && !py::isinstance<py::bool_>(values)) {
    from = to = values.cast<std::int64_t>();
  } else if (py::isinstance(values, py::module_::import("builtins").attr("range"))) {
    from = values.attr("start").cast<std::int64_t>();
    step = values.attr("step").cast<std::int64_t>();
    if (step < 1) throw py::value_error(where + " must count upwards");
    if (py::len(values) == 0) throw py::value_error(where + " holds no value");
    to = values[py::int_(-1)].cast<std::int64_t>();
  } else {
    throw py::type_error(where + " must be a range or an int, not " +
                         py::str(py::type::of(values).attr("__name__")).cast<std::string>());
  }
  RequireWithin(where + "'s first value", from, parameter->Min, parameter->Max);
  RequireWithin(where + "'s last value", to, parameter->Min, parameter->Max);
  return {parameter, static_cast<std::int32_t>(from), static_cast<std::int32_t>(to),
          static_cast<std::int32_t>(step)};
}

std::vector<TSweepRange> GridRanges(const std::optional<py::dict>& grid) {
  std::vector<TSweepRange> ranges;
  if (!grid) return ranges;
  for (const auto& [name, values] : *grid) {
    if (!py::isinstance<py::str>(name)) throw py::type_error("grid's keys must be setting names");
    ranges.push_back(GridRange(name.cast<std::string>(), values));
  }
  return ranges;
}

void LimitRuns(const TSweepOptions& options) {
  std::int64_t runs = options.Runs;
  for (const TSweepRange& range : options.Ranges) {
    runs *= ValueCount(range);
    RequireWithin("the number of runs in the sweep", runs, 1, MaxSweepRuns);
  }
}

// As nerim-batch chooses: hardware_concurrency may not know, and answers 0.
std::int64_t HardwareThreads() {
  return std::clamp(static_cast<std::int32_t>(std::thread::hardware_concurrency()), 1, MaxJobs);
}

TSweepOptions Options(std::uint64_t seed, std::int64_t chronons, std::int64_t runs,
                      const std::optional<py::dict>& grid, std::optional<std::int64_t> jobs,
                      const std::optional<TModelSettings>& settings) {
  RequireWithin("chronons", chronons, 1, MaxChronons);
  RequireWithin("runs", runs, 1, MaxSweepRuns);
  RequireWithin("jobs", jobs.value_or(1), 1, MaxJobs);
  TSweepOptions options;
  options.Seed = seed;
  options.Chronons = static_cast<std::int32_t>(chronons);
  options.Runs = static_cast<std::int32_t>(runs);
  options.Base = settings.value_or(TModelSettings{});
  options.Ranges = GridRanges(grid);
  options.Jobs = static_cast<std::int32_t>(jobs.value_or(HardwareThreads()));
  LimitRuns(options);
  return options;
}

// The workers are forked under the model lock, so that none of them starts with the globals
// halfway through another thread's change.
py::object Sweep(std::uint64_t seed, std::int64_t chronons, std::int64_t runs,
                 const std::optional<py::dict>& grid, std::optional<std::int64_t> jobs,
                 const std::optional<TModelSettings>& settings) {
  const TSweepOptions options = Options(seed, chronons, runs, grid, jobs, settings);
  const std::vector<TSweepJob> jobList = SweepJobs(options);
  TInterruption interruption;
  const std::vector<TRunSummary> summaries = WithModel([&] {
    return RunSweep(
        jobList, options, [](std::size_t) {}, [&] { interruption.Check(); });
  });
  return SweepTable(summaries);
}

} // namespace

void BindSweep(py::module_& module) {
  module.def("sweep", &Sweep, SweepDoc, py::arg("seed"), py::arg("chronons"), py::arg("runs"),
             py::arg("grid") = py::none(), py::arg("jobs") = py::none(),
             py::arg("settings") = py::none());
}
