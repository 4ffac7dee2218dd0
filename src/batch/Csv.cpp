/*
 * Turns run summaries into comma-separated text: a header, then a line per run. SweepColumns
 * settles from the options whether the size has a column, and its answer goes to the header, the
 * line and the cell count alike; with differing answers the cells would no longer stand under
 * their headings.
 */
#include "Csv.h"

#include "Limits.h"

#include <algorithm>
#include <charconv>

namespace {

// The settings, variant 2, run and seed.
constexpr std::size_t JobCells = ModelParameters.size() + 3;

// An absent value gives an empty cell, which keeps it apart from a real 0.
std::string Optional(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : std::string();
}

std::string Population(const TPopulationStats& stats) {
  return std::to_string(stats.Min) + "," + MeanCell(stats.Mean) + "," + std::to_string(stats.Max);
}

} // namespace

// to_chars, unlike printf, writes a decimal point whatever locale Qt has set.
std::string MeanCell(double mean) {
  char text[32];
  // to_chars writes no terminating null, so the string ends at result.ptr. A mean of 2.5 becomes
  // 2.50.
  const auto result = std::to_chars(text, text + sizeof text, mean, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

// However the size was given (--size, a range, a grid's entry, a Settings), only the sizes the
// oceans have count.
TSweepColumns SweepColumns(const TSweepOptions& options) {
  const std::int32_t window = SizeParameter.Default();
  // The search compares addresses, so a range for the size must point to SizeParameter itself, not
  // to a copy. Once found, the range decides and Base.FieldSize is not looked at.
  const auto sizeRange = std::ranges::find(options.Ranges, &SizeParameter, &TSweepRange::Parameter);
  if (sizeRange == options.Ranges.end()) return {options.Base.FieldSize != window};
  return {sizeRange->From != window || ValueCount(*sizeRange) > 1};
}

std::string SweepCsvHeader(TSweepColumns columns) {
  std::string header;
  for (const TModelParameter& parameter : ModelParameters) header += ColumnName(parameter) + ",";
  if (columns.Size) header += ColumnName(SizeParameter) + ",";
  header += "variant2,run,seed";
  for (const std::string_view column : StatisticsColumns) header.append(",").append(column);
  return header + "\n";
}

// The cells follow the header's order. The comma after the seed also lets a prefix comparison tell
// seed 12 from seed 123.
std::string SweepJobCells(const TSweepJob& job, TSweepColumns columns) {
  std::string cells;
  for (const TModelParameter& parameter : ModelParameters)
    cells += std::to_string(job.Model.*parameter.Member) + ",";
  if (columns.Size) cells += std::to_string(job.Model.FieldSize) + ",";
  return cells + (job.Model.Variant2 ? "1," : "0,") + std::to_string(job.Run) + "," +
         std::to_string(job.Seed) + ",";
}

std::size_t SweepCsvCells(TSweepColumns columns) {
  return JobCells + (columns.Size ? 1 : 0) + StatisticsColumns.size();
}

std::string SweepCsvLine(const TRunSummary& summary, TSweepColumns columns) {
  const TRunStats& stats = summary.Stats;
  return SweepJobCells(summary.Job, columns) + Optional(stats.FishExtinct) + "," +
         Optional(stats.SharksExtinct) + "," + Population(stats.Fish) + "," +
         Population(stats.Sharks) + "," + Optional(stats.FishPeriod) + "\n";
}

std::string SweepCsv(std::span<const TRunSummary> summaries, TSweepColumns columns) {
  std::string csv = SweepCsvHeader(columns);
  for (const TRunSummary& summary : summaries) csv += SweepCsvLine(summary, columns);
  return csv;
}
