// The two tables nerim-batch writes, as CSV text with a header line.
#pragma once

#include "CensusCsv.h"
#include "RunChronons.h"
#include "Sweep.h"

#include <span>
#include <string>
#include <string_view>

// The census table (CensusCsvLine) is written as the rows come.

// The columns of a sweep's table. The size has one only in a sweep whose oceans are not all the
// window's 72, so that a table of oceans of 72 stays what it always was, column for column.
struct TSweepColumns {
  bool Size = false;
};

TSweepColumns SweepColumns(const TSweepOptions& options);

// The settings, run and seed of each run, then its statistics; a population that never died out
// and a curve without a period leave their cells empty.
std::string SweepCsv(std::span<const TRunSummary> summaries, TSweepColumns columns);

// The parts of that table: its header line, and a run's line, which begins with the cells of its
// job (its settings, run and seed, each followed by a comma).
std::string SweepCsvHeader(TSweepColumns columns);
std::string SweepCsvLine(const TRunSummary& summary, TSweepColumns columns);
std::string SweepJobCells(const TSweepJob& job, TSweepColumns columns);
// A population's mean as its cell holds it: two decimals.
std::string MeanCell(double mean);
// The number of cells in each line.
std::size_t SweepCsvCells(TSweepColumns columns);
