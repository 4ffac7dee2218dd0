#include "Csv.h"

#include <algorithm>
#include <charconv>

namespace {

std::string ColumnName(std::string_view parameterName) {
  std::string column(parameterName);
  std::ranges::replace(column, '-', '_');
  return column;
}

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
  const auto result = std::to_chars(text, text + sizeof text, mean, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

std::string SweepCsvHeader() {
  std::string header;
  for (const TModelParameter& parameter : ModelParameters)
    header += ColumnName(parameter.Name) + ",";
  return header + "variant2,run,seed,fish_extinct,sharks_extinct,fish_min,fish_mean,fish_max,"
                  "sharks_min,sharks_mean,sharks_max,fish_period\n";
}

std::string SweepJobCells(const TSweepJob& job) {
  std::string cells;
  for (const TModelParameter& parameter : ModelParameters)
    cells += std::to_string(job.Model.*parameter.Member) + ",";
  return cells + (job.Model.Variant2 ? "1," : "0,") + std::to_string(job.Run) + "," +
         std::to_string(job.Seed) + ",";
}

std::string SweepCsvLine(const TRunSummary& summary) {
  const TRunStats& stats = summary.Stats;
  return SweepJobCells(summary.Job) + Optional(stats.FishExtinct) + "," +
         Optional(stats.SharksExtinct) + "," + Population(stats.Fish) + "," +
         Population(stats.Sharks) + "," + Optional(stats.FishPeriod) + "\n";
}

std::string SweepCsv(std::span<const TRunSummary> summaries) {
  std::string csv = SweepCsvHeader();
  for (const TRunSummary& summary : summaries) csv += SweepCsvLine(summary);
  return csv;
}
