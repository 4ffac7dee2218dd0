/*
 * Writes census rows as CSV text, with one row function behind both table forms; the edited form
 * matches rows to edits in a single forward pass.
 */
#include "CensusCsv.h"

std::string CensusCsvLine(const TOceanCensus& row) {
  return std::to_string(row.Chronon) + "," + std::to_string(row.Fish) + "," +
         std::to_string(row.Sharks) + "\n";
}

std::string HistoryCsv(const TPopulationHistory& history, bool edited) {
  if (!edited && !history.Edited()) {
    std::string csv(CensusCsvHeader);
    for (std::size_t k = 0; k < history.RowCount(); ++k) csv += CensusCsvLine(history.Row(k));
    return csv;
  }
  // Both lists run in the order of the chronons.
  const std::vector<std::int32_t>& edits = history.EditedChronons();
  auto nextEdit = edits.begin();
  std::string csv(EditedCsvHeader);
  for (std::size_t k = 0; k < history.RowCount(); ++k) {
    const TOceanCensus& row = history.Row(k);
    while (nextEdit != edits.end() && *nextEdit < row.Chronon) ++nextEdit;
    const bool edit = nextEdit != edits.end() && *nextEdit == row.Chronon;
    std::string line = CensusCsvLine(row);
    // The line already ends in its newline, so the flag goes in just before it: "7,120,30\n"
    // becomes "7,120,30,1\n" for an edited chronon.
    line.insert(line.size() - 1, edit ? ",1" : ",0");
    csv += line;
  }
  return csv;
}
