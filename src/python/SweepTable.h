// A sweep's summaries as NumPy sees them: a structured array with the columns of nerim-batch
// sweep, in its order. A cell the CSV leaves empty (a population that never died out, a curve
// without a period) is NaN, so those three columns are floats.
#pragma once

#include "Sweep.h"

#include <pybind11/pybind11.h>
#include <span>

pybind11::object SweepTable(std::span<const TRunSummary> summaries);
