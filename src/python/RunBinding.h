// nerim.run: a run as nerim-batch run makes it, its census rows in a NumPy array.
#pragma once

#include <pybind11/pybind11.h>

void BindRun(pybind11::module_& module);
