// The census table as CSV text, the same for nerim-batch run and the window's "Verlauf speichern…".
#pragma once

#include "PopulationHistory.h"

#include <string>
#include <string_view>

// chronon,fish,sharks: the header line, then one line per row.
constexpr std::string_view CensusCsvHeader = "chronon,fish,sharks\n";
std::string CensusCsvLine(const TOceanCensus& row);

// Every row the history keeps row by row, oldest first.
std::string HistoryCsv(const TPopulationHistory& history);
