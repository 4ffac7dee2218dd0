// A sweep's summaries as NumPy sees them: a structured array with the columns of nerim-batch
// sweep, in its order, the size's among them when nerim-batch writes it. A cell the CSV leaves
// empty (a population that never died out, a curve without a period) is NaN, so those three columns
// are floats.
#pragma once

#include "Csv.h"
#include "Sweep.h"

#include <pybind11/pybind11.h>
#include <span>

pybind11::object SweepTable(std::span<const TRunSummary> summaries, TSweepColumns shown);
