/*
 * Binds nerim.run: the Python arguments become a TRunRequest, RunChronons computes the rows
 * without the GIL, and CensusArray hands them to NumPy once it is back.
 */
#include "RunBinding.h"

#include "CensusArray.h"
#include "Checks.h"
#include "Interruption.h"
#include "Limits.h"
#include "SettingsBinding.h"
#include "WithoutGil.h"

namespace py = pybind11;

namespace {

constexpr const char* RunDoc = R"(The census of a run, as nerim-batch run writes it.

Seeds the random source with seed, seeds the ocean and makes chronons board updates with a step,
each recording the census of the ocean as the update found it: a structured array with the
fields chronon, fish and sharks (int32), chronon 1 being the seeded ocean. settings defaults to
Settings(). With stop_on_extinction the run ends, like "Stop bei Aussterben", after the first row
that counts no fish or a fish in every cell. Other Python threads run while it computes, and
Ctrl-C (KeyboardInterrupt) ends it within a fraction of a second.)";

py::array Run(const py::object& seed, const py::object& chronons, const py::object& settings,
              const py::object& stopOnExtinction) {
  // Braces evaluate from left to right, so of several bad arguments the first in this order is the
  // one reported.
  const TRunRequest request{
      SeedArgument(seed, "seed"),
      static_cast<std::int32_t>(IntegerArgument(chronons, "chronons", 1, MaxChronons)),
      SettingsArgument(settings, "settings"), FlagArgument(stopOnExtinction, "stop_on_extinction")};
  TInterruption interruption;
  // The array has fewer than chronons rows when the run stops early at extinction; an exception
  // from Check leaves no array at all.
  return CensusArray(
      WithoutGil([&] { return RunChronons(request, [&] { interruption.Check(); }); }));
}

} // namespace

void BindRun(py::module_& module) {
  module.def("run", &Run, RunDoc, py::arg("seed"), py::arg("chronons"),
             py::arg("settings") = py::none(), py::arg("stop_on_extinction") = false);
}
