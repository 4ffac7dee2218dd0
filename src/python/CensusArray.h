// Census rows as NumPy sees them: a structured array with the fields chronon, fish and sharks,
// the columns of nerim-batch run.
#pragma once

#include "RunChronons.h"

#include <pybind11/numpy.h>
#include <vector>

// Once, before the first CensusArray.
void RegisterCensusDtype();

pybind11::array CensusArray(std::vector<TCensusRow> rows);
