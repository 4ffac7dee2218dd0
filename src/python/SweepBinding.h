// nerim.sweep: a sweep as nerim-batch sweep makes it, its summary rows in a NumPy array.
#pragma once

#include <pybind11/pybind11.h>

void BindSweep(pybind11::module_& module);
