/*
 * Turns a Python call into a TSweepOptions, runs the sweep and hands its summaries back as a NumPy
 * array. Options reads and checks all arguments first, with the GIL held, the grid by way of
 * GridRanges and GridRange. From the options come the job list and then the worker plan, whose
 * warnings go out before any work starts. Only RunSweep computes without the GIL; it is held again
 * when SweepTable builds Python objects from the summaries.
 */
#include "SweepBinding.h"

#include "Checks.h"
#include "Interruption.h"
#include "Limits.h"
#include "SettingsBinding.h"
#include "SweepTable.h"
#include "WithoutGil.h"
#include "WorkerPlan.h"

namespace py = pybind11;

namespace {

constexpr const char* SweepDoc = R"(The summaries of a sweep, as nerim-batch sweep writes them.

Makes runs runs of chronons chronons for every combination of the swept settings and returns one
row per run, in grid order: a structured array with the columns of nerim-batch sweep's CSV
(fish_extinct, sharks_extinct and fish_period are floats, NaN where the CSV leaves the cell
empty). grid maps setting names (fish_share, shark_share, fish_breed, shark_breed, starve,
size) to a range of values or a single int; the first entry varies slowest. Settings not swept
come from settings (default Settings()), variant2 and size too. Like nerim-batch's, the table has
a size column, after starve, exactly when some ocean is not 72 cells wide, however the size is
given (grid={"size": 72} and Settings(size=72) give none). Run r of combination c
has the seed nerim-batch gives it, so run(row["seed"], chronons, ...) with the row's settings
repeats it. The runs are shared among jobs workers (default: one per processor, lowered to
what the memory available holds), as nerim-batch sweep shares them; jobs above 4 per processor
are lowered with a UserWarning, and jobs whose workers the memory does not hold raise
MemoryError before any starts, saying how many would fit. Ctrl-C (KeyboardInterrupt) ends it within a fraction of a second
and stops every worker.)";

// A range of Python's, or a single value; checked in Python's own integers, so that a range of
// any size gets the setting's message.
TSweepRange GridRange(const std::string& name, const py::handle& values) {
  const TModelParameter* parameter = FindGridParameter(name);
  if (!parameter) throw py::value_error("grid: there is no setting named '" + name + "'");
  const std::string where = "grid['" + name + "']";
  // The lower bound is a parameter because a step starts at 1, while the values themselves start
  // at the setting's own Min. The check comes before the cast, so a huge Python integer is refused
  // rather than cut to 32 bits.
  const auto value = [&](const py::handle& number, const std::string& what, std::int32_t min) {
    return static_cast<std::int32_t>(IntegerArgument(number, where + what, min, parameter->Max));
  };
  if (!py::isinstance(values, py::module_::import("builtins").attr("range"))) {
    // Anything with __index__ passes as a single value, so NumPy integers do and floats do not.
    if (!PyIndex_Check(values.ptr()))
      throw py::type_error(where + " must be a range or an int, not " + TypeName(values));
    const std::int32_t single = value(values, "", parameter->Min);
    // A single value is a range from itself to itself; Options tells it by From == To when it
    // words a warning.
    return {parameter, single, single, 1};
  }
  // Compared as Python integers, so a step of any size is handled; range(9, 2, -1) ends here.
  if (py::object(values.attr("step")) < py::int_(1))
    throw py::value_error(where + " must count upwards");
  // Must come before values[-1], which raises an IndexError of its own on an empty range such as
  // range(5, 5).
  if (PyObject_IsTrue(values.ptr()) != 1) throw py::value_error(where + " holds no value");
  // The end is the last value reached, not Python's stop: range(2, 9, 3) holds 2, 5 and 8 and so
  // becomes 2 to 8 by 3.
  return {parameter, value(values.attr("start"), "'s first value", parameter->Min),
          value(values[py::int_(-1)], "'s last value", parameter->Min),
          value(values.attr("step"), "'s step", 1)};
}

std::vector<TSweepRange> GridRanges(const py::object& grid) {
  std::vector<TSweepRange> ranges;
  if (grid.is_none()) return ranges;
  if (!py::isinstance<py::dict>(grid))
    throw py::type_error("grid must be a dict or None, not " + TypeName(grid));
  // A dict yields its entries in the order they were inserted, and ranges keeps that order, so the
  // caller decides which setting varies slowest.
  for (const auto& [name, values] : grid.cast<py::dict>()) {
    if (!py::isinstance<py::str>(name)) throw py::type_error("grid's keys must be setting names");
    ranges.push_back(GridRange(name.cast<std::string>(), values));
  }
  return ranges;
}

void LimitRuns(const TSweepOptions& options) {
  // Runs was checked alone, but it counts per combination: 100 runs over a grid of 5 by 4 make
  // 2000. The total is limited here, before SweepJobs lists the jobs.
  RequireWithin("the number of runs in the sweep", SweepRunCount(options.Runs, options.Ranges), 1,
                MaxSweepRuns);
}

TSweepOptions Options(const py::object& seed, const py::object& chronons, const py::object& runs,
                      const py::object& grid, const py::object& jobs, const py::object& settings) {
  TSweepOptions options;
  options.Seed = SeedArgument(seed, "seed");
  options.Chronons =
      static_cast<std::int32_t>(IntegerArgument(chronons, "chronons", 1, MaxChronons));
  options.Runs = static_cast<std::int32_t>(IntegerArgument(runs, "runs", 1, MaxSweepRuns));
  // Kept apart from Jobs, since PlanWorkers is told whether the number was asked for or is only
  // the default.
  options.JobsGiven = !jobs.is_none();
  options.Jobs = static_cast<std::int32_t>(
      options.JobsGiven ? IntegerArgument(jobs, "jobs", 1, MaxJobs) : DefaultJobs());
  options.Base = SettingsArgument(settings, "settings");
  options.Ranges = GridRanges(grid);
  LimitRuns(options);
  // Once the sweep is known to run.
  for (const TSweepRange& range : options.Ranges)
    WarnOfBreedingTime(*range.Parameter, range.To,
                       "grid['" + ColumnName(*range.Parameter) + "'] " +
                           (range.From == range.To ? "= " + std::to_string(range.To) + " is"
                                                   : std::string("goes")));
  return options;
}

py::object Sweep(const py::object& seed, const py::object& chronons, const py::object& runs,
                 const py::object& grid, const py::object& jobs, const py::object& settings) {
  TSweepOptions options = Options(seed, chronons, runs, grid, jobs, settings);
  const std::vector<TSweepJob> jobList = SweepJobs(options);
  const TWorkerPlan plan = PlanWorkers(options, jobList.size(), options.JobsGiven,
                                       UsableProcessors(), AvailableMemory(), "jobs=");
  // The text up to the first space is dropped from each warning; one without a space stays whole,
  // as npos + 1 is 0. A nonzero result means that the warning was turned into an exception, which
  // leaves before any run has begun.
  for (const std::string& warning : plan.Warnings)
    if (PyErr_WarnEx(PyExc_UserWarning, warning.substr(warning.find(' ') + 1).c_str(), 1) != 0)
      throw py::error_already_set();
  options.Jobs = plan.Workers;
  TInterruption interruption;
  // The work uses C++ values only, as WithoutGil demands. What interruption.Check throws comes out
  // through WithoutGil, which takes the GIL back before passing it on to pybind11.
  const std::vector<TRunSummary> summaries = WithoutGil([&] {
    return RunSweep(
        jobList, options, [](std::size_t) {}, [&] { interruption.Check(); });
  });
  return SweepTable(summaries, SweepColumns(options));
}

} // namespace

void BindSweep(py::module_& module) {
  // The parameters are plain Python objects, so that wrong types reach the checks above and get
  // their messages instead of pybind11's general one.
  module.def("sweep", &Sweep, SweepDoc, py::arg("seed"), py::arg("chronons"), py::arg("runs"),
             py::arg("grid") = py::none(), py::arg("jobs") = py::none(),
             py::arg("settings") = py::none());
}
