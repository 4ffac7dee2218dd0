// The options of the two commands, read from the arguments that follow the command's name.
#pragma once

#include "ArgumentReader.h"
#include "RunChronons.h"
#include "SweepGrid.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::int32_t MaxChronons = 100'000'000;
constexpr std::int32_t MaxJobs = 1024;
constexpr std::int32_t MaxSweepRuns = 1'000'000;

struct TRunOptions {
  TRunRequest Request;
  std::string CsvPath; // empty: standard output
  std::string PlotPath;
};

struct TSweepOptions {
  std::uint64_t Seed = 0;
  std::int32_t Chronons = 1;
  std::int32_t Runs = 1;
  TModelSettings Base; // the settings no range sweeps
  std::vector<TSweepRange> Ranges;
  std::string CsvPath;
  std::int32_t Jobs = 1;
};

TRunOptions ParseRunArguments(std::span<const std::string_view> arguments);
// Jobs defaults to defaultJobs.
TSweepOptions ParseSweepArguments(std::span<const std::string_view> arguments,
                                  std::int32_t defaultJobs);
