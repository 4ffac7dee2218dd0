/*
 * Writes each census as one comma-separated line ending in a newline; an empty history gives the
 * header alone.
 */
#include "CensusCsv.h"

std::string CensusCsvLine(const TOceanCensus& row) {
  return std::to_string(row.Chronon) + "," + std::to_string(row.Fish) + "," +
         std::to_string(row.Sharks) + "\n";
}

std::string HistoryCsv(const TPopulationHistory& history) {
  std::string csv(CensusCsvHeader);
  for (std::size_t k = 0; k < history.RowCount(); ++k) csv += CensusCsvLine(history.Row(k));
  return csv;
}
