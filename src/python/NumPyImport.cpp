/*
 * Tries to import NumPy and, when that fails, raises an ImportError that joins the reason given
 * with the path and version of the running Python.
 */
#include "NumPyImport.h"

#include <pybind11/pybind11.h>
#include <string>

namespace py = pybind11;

namespace {

std::string ThisPython() {
  const py::module_ sys = py::module_::import("sys");
  const py::module_ platform = py::module_::import("platform");
  return py::str(sys.attr("executable")).cast<std::string>() + ", Python " +
         platform.attr("python_version")().cast<std::string>();
}

} // namespace

void ImportNumPy() {
  try {
    py::module_::import("numpy");
  } catch (py::error_already_set& error) {
    // ModuleNotFoundError matches too, as a subclass of ImportError; any other exception passes on
    // as it was raised.
    if (!error.matches(PyExc_ImportError)) throw;
    throw py::import_error("nerim needs NumPy, and this Python cannot import it (" +
                           py::str(error.value()).cast<std::string>() + "): " + ThisPython() +
                           ". nerim was built for " NERIM_BUILT_FOR_PYTHON
                           ": run it with that Python, or install NumPy for this one.");
  }
}
