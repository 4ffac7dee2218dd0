// The two tables nerim-batch writes, as CSV text with a header line.
#pragma once

#include "RunChronons.h"
#include "Sweep.h"

#include <span>
#include <string>

// chronon,fish,sharks
std::string CensusCsv(std::span<const TCensusRow> rows);

// The settings, run and seed of each run, then its statistics; a population that never died out
// and a curve without a period leave their cells empty.
std::string SweepCsv(std::span<const TRunSummary> summaries);
