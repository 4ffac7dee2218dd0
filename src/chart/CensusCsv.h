// The census table as CSV text, the same for nerim-batch run and the window's "Verlauf speichern…".
#pragma once

#include "PopulationHistory.h"

#include <string>
#include <string_view>

// chronon,fish,sharks: the header line, then one line per row.
constexpr std::string_view CensusCsvHeader = "chronon,fish,sharks\n";
std::string CensusCsvLine(const TOceanCensus& row);

// Every row the history keeps row by row, oldest first. A history edited by hand has a fourth
// column, edited: 1 on the rows of the chronons a hand changed, 0 on the others. Readers that take
// the columns by name or the first three by place read it as any other table; an unedited history
// is the plain table, byte for byte as nerim-batch writes it. edited tells of a hand's changes that
// the history does not hold (an ocean opened from a file keeps that it was edited, not when): the
// column is there all the same.
constexpr std::string_view EditedCsvHeader = "chronon,fish,sharks,edited\n";
std::string HistoryCsv(const TPopulationHistory& history, bool edited = false);
