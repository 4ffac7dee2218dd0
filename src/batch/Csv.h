// The two tables nerim-batch writes, as CSV text with a header line.
#pragma once

#include "CensusCsv.h"
#include "RunChronons.h"
#include "Sweep.h"

#include <span>
#include <string>
#include <string_view>

// The census table (CensusCsvLine) is written as the rows come.

// The settings, run and seed of each run, then its statistics; a population that never died out
// and a curve without a period leave their cells empty.
std::string SweepCsv(std::span<const TRunSummary> summaries);
