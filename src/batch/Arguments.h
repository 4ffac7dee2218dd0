// The command line of nerim-batch: its three commands and their options, --help and --version.
// CLI11 finds the options and their values, rejecting a repeated one; this program's own rules
// read the values. Every mistake is a TArgumentError whose message begins with the argument at
// fault.
#pragma once

#include "ArgumentValues.h"
#include "RunChronons.h"
#include "Shard.h"
#include "Snapshot.h"
#include "Sweep.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The synopsis shown with every bad argument.
extern const std::string_view Usage;

struct TRunOptions {
  TRunRequest Request;
  std::string CsvPath = "-"; // "-": standard output
  std::string PlotPath;      // empty: no chart
  // The ocean the run goes on from, its settings already changed by the options given; a new
  // start from Request.Seed without it.
  std::optional<TSnapshot> From;
  std::string SavePath;       // empty: the ocean is not kept
  std::int32_t SaveEvery = 0; // 0: kept only at the end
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

// What the command line accepts, as the shell's completion offers it: the options of the program
// itself (Command empty) and of each command, whether an option takes a value and whether that is
// a file, and what a command takes besides its options.
struct TOptionWords {
  std::string Name;
  bool TakesValue;
  bool TakesFile;
};
struct TCommandWords {
  std::string Command;
  std::vector<TOptionWords> Options;
  std::vector<std::string> Arguments; // words to offer; empty with FileArguments or none taken
  bool FileArguments = false;
};
std::vector<TCommandWords> CommandWords();

// A sweep as a shard's first line names it, by the arguments that SweepArguments writes; throws
// TArgumentError when they are no sweep this program runs, or not in that form.
TSweepOptions ParseSweepArguments(const std::string& arguments);
