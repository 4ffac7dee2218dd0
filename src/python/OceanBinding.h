// nerim.Ocean: an ocean stepped from Python, as the window's step command steps it.
#pragma once

#include <pybind11/pybind11.h>

void BindOcean(pybind11::module_& module);
