#include "Arguments.h"

#include <optional>

namespace {

// What both commands accept.
struct TCommonOptions {
  std::optional<std::uint64_t> Seed;
  std::optional<std::int32_t> Chronons;
  bool Variant2 = false;
  std::string CsvPath;
};

std::string_view ReadPath(TArgumentReader& reader, std::string_view option) {
  const std::string_view path = reader.ValueOf(option);
  if (path.empty()) Reject(option, "the file name is empty");
  return path;
}

bool ReadCommonOption(TArgumentReader& reader, std::string_view option, TCommonOptions& common) {
  if (option == "--seed")
    common.Seed = ParseSeed(reader.ValueOf(option), option);
  else if (option == "--chronons")
    common.Chronons = ParseInteger(reader.ValueOf(option), option, 1, MaxChronons);
  else if (option == "--variant2")
    common.Variant2 = true;
  else if (option == "--csv")
    common.CsvPath = ReadPath(reader, option);
  else
    return false;
  return true;
}

void RequireSeedAndChronons(const TCommonOptions& common) {
  if (!common.Seed) Reject("--seed", "is required");
  if (!common.Chronons) Reject("--chronons", "is required");
}

// "--fish-share" and the like; nullptr for any other option.
const TModelParameter* SettingOption(std::string_view option) {
  if (!option.starts_with("--")) return nullptr;
  return FindModelParameter(option.substr(2));
}

[[noreturn]] void RejectUnknown(std::string_view argument) {
  Reject(argument, argument.starts_with("-") ? "unknown option" : "unexpected argument");
}

// NAME=FROM..TO or NAME=FROM..TO:STEP.
TSweepRange ParseRange(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) RejectUnknown(argument);
  const TModelParameter* parameter = FindModelParameter(argument.substr(0, equals));
  if (!parameter) Reject(argument, "no setting of that name can be swept");
  const std::string_view bounds = argument.substr(equals + 1);
  const std::size_t colon = bounds.find(':');
  const std::string_view span = bounds.substr(0, colon);
  const std::size_t dots = span.find("..");
  if (dots == std::string_view::npos) Reject(argument, "expected FROM..TO or FROM..TO:STEP");
  const auto bound = [&](std::string_view text) {
    return ParseInteger(text, argument, parameter->Min, parameter->Max);
  };
  TSweepRange range{parameter, bound(span.substr(0, dots)), bound(span.substr(dots + 2)), 1};
  if (colon != std::string_view::npos)
    range.Step = ParseInteger(bounds.substr(colon + 1), argument, 1, parameter->Max);
  if (range.From > range.To) Reject(argument, "FROM is above TO");
  return range;
}

void AddRange(TSweepOptions& options, std::string_view argument) {
  const TSweepRange range = ParseRange(argument);
  for (const TSweepRange& earlier : options.Ranges)
    if (earlier.Parameter == range.Parameter) Reject(argument, "that setting is swept twice");
  options.Ranges.push_back(range);
}

void LimitSweepSize(const TSweepOptions& options) {
  std::int64_t runs = options.Runs;
  for (const TSweepRange& range : options.Ranges) {
    runs *= ValueCount(range);
    if (runs > MaxSweepRuns)
      Reject("--runs", "the sweep would need more than " + std::to_string(MaxSweepRuns) + " runs");
  }
}

} // namespace

TRunOptions ParseRunArguments(std::span<const std::string_view> arguments) {
  TArgumentReader reader(arguments);
  TCommonOptions common;
  TRunOptions options;
  while (!reader.AtEnd()) {
    const std::string_view option = reader.Next();
    if (ReadCommonOption(reader, option, common)) continue;
    if (const TModelParameter* parameter = SettingOption(option))
      options.Request.Model.*parameter->Member =
          ParseInteger(reader.ValueOf(option), option, parameter->Min, parameter->Max);
    else if (option == "--stop-on-extinction")
      options.Request.StopOnExtinction = true;
    else if (option == "--plot")
      options.PlotPath = ReadPath(reader, option);
    else
      RejectUnknown(option);
  }
  RequireSeedAndChronons(common);
  options.Request.Seed = *common.Seed;
  options.Request.Chronons = *common.Chronons;
  options.Request.Model.Variant2 = common.Variant2;
  options.CsvPath = common.CsvPath;
  return options;
}

TSweepOptions ParseSweepArguments(std::span<const std::string_view> arguments,
                                  std::int32_t defaultJobs) {
  TArgumentReader reader(arguments);
  TCommonOptions common;
  TSweepOptions options;
  options.Jobs = defaultJobs;
  while (!reader.AtEnd()) {
    const std::string_view option = reader.Next();
    if (ReadCommonOption(reader, option, common)) continue;
    if (option == "--runs")
      options.Runs = ParseInteger(reader.ValueOf(option), option, 1, MaxSweepRuns);
    else if (option == "--jobs")
      options.Jobs = ParseInteger(reader.ValueOf(option), option, 1, MaxJobs);
    else if (option.starts_with("-"))
      RejectUnknown(option);
    else
      AddRange(options, option);
  }
  RequireSeedAndChronons(common);
  LimitSweepSize(options);
  options.Seed = *common.Seed;
  options.Chronons = *common.Chronons;
  options.Base.Variant2 = common.Variant2;
  options.CsvPath = common.CsvPath;
  return options;
}
