// The command line of nerim-batch: its three commands and their options, --help and --version.
// CLI11 finds the options and their values, rejecting a repeated one; this program's own rules
// read the values. Every mistake is a TArgumentError whose message begins with the argument at
// fault.
#pragma once

#include "ArgumentValues.h"
#include "RunChronons.h"
#include "Shard.h"
#include "SweepGrid.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

constexpr std::int32_t MaxChronons = 100'000'000;
constexpr std::int32_t MaxJobs = 1024;
constexpr std::int32_t MaxSweepRuns = 1'000'000;

// The synopsis shown with every bad argument.
extern const std::string_view Usage;

struct TRunOptions {
  TRunRequest Request;
  std::string CsvPath = "-"; // "-": standard output
  std::string PlotPath;      // empty: no chart
};

struct TSweepOptions {
  std::uint64_t Seed = 0;
  std::int32_t Chronons = 1;
  std::int32_t Runs = 1;
  TModelSettings Base; // the settings no range sweeps
  std::vector<TSweepRange> Ranges;
  std::string CsvPath = "-";
  std::int32_t Jobs = 1;
  std::optional<TShard> Shard; // none: the whole sweep, written without the shard's marks
};

struct TMergeOptions {
  std::vector<std::string> ShardPaths; // at least one
  std::string CsvPath = "-";
};

// What --help and --version ask for: a text for standard output, and nothing else done.
struct TShowText {
  std::string Text;
};

using TCommandLine = std::variant<TRunOptions, TSweepOptions, TMergeOptions, TShowText>;

// The process's own environment.
const char* ProcessEnvironment(const char* name);

// argv as main has it, the program's name first. A sweep's jobs default to defaultJobs; its
// --shard auto reads the batch system's variables from environment.
TCommandLine ParseCommandLine(int argc, const char* const* argv, std::int32_t defaultJobs,
                              const TEnvironment& environment = ProcessEnvironment);
