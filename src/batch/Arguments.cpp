/*
 * Turns a nerim-batch command line into checked options for run, sweep or merge, or into a text to
 * show. CLI11 only sorts the arguments and leaves each value as typed text in TTypedValues;
 * ChosenCommand then rejects what is left over, and ReadRun, ReadSweep or ReadMerge convert the
 * text and check how options go together. These readers ask the parsed command's counts whether an
 * option was given, so they work only after parse. Mistakes in the arguments end as
 * TArgumentError. CommandWords walks the same CLI11 definition to list the words of each command.
 */
#include "Arguments.h"

#include "Limits.h"
#include "Output.h"
#include "ShardCsv.h"
#include "SnapshotError.h"
#include "SnapshotFile.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

const std::string_view Usage =
    "usage: nerim-batch run --seed S --chronons N [--fish-share P] [--shark-share P]\n"
    "                       [--fish-breed T] [--shark-breed T] [--starve T] [--variant2]\n"
    "                       [--size N] [--stop-on-extinction] [--csv FILE] [--plot FILE.png]\n"
    "                       [--from SNAPSHOT] [--save SNAPSHOT [--save-every K]]\n"
    "       nerim-batch sweep --seed S --chronons N --runs R [PARAM=FROM..TO[:STEP] ...]\n"
    "                       [--variant2] [--size N] [--csv FILE] [--jobs J]\n"
    "                       [--shard K/N|auto|auto/N] [--progress | --quiet]\n"
    "       nerim-batch merge [--csv FILE] SHARD.csv ...\n"
    "       nerim-batch --help | --version\n"
    "       PARAM is one of fish-share, shark-share, fish-breed, shark-breed, starve, size\n";

namespace {

constexpr std::string_view Conventions =
    "\n"
    "FILE may be - for standard output, where the CSV goes without --csv. A file is replaced\n"
    "whole, keeping its mode, and only once it is complete (a new inode: other hard links keep\n"
    "the old content); a file you could not write in place is not replaced; a link is followed;\n"
    "a device, a FIFO or a socket is written directly. Each option may be given once.\n"
    "--size N makes the ocean N x N cells, N from 1 to 4096, and a sweep's size=FROM..TO\n"
    "sweeps it; without either the ocean is the window's 72. A sweep's table has a size\n"
    "column, after starve, exactly when some ocean is not 72 cells wide, however the size\n"
    "is given.\n"
    "Breeding times above 255 are taken as the window takes them: its 8-bit counters never\n"
    "reach them, so no fish (or shark) breeds and each is lost once its counter passes 255;\n"
    "a warning on standard error says so.\n"
    "--from goes on from a snapshot file (a NumPy .npz, see docs/snapshot.md): with its seed,\n"
    "its settings, changed where options give others, and its size; the rows start at its\n"
    "chronon and end at --chronons, still counted from the run's start. --save keeps the\n"
    "final ocean in one, and with --save-every K also after every K-th chronon, replacing\n"
    "the file at once each time, so that a run killed at any moment goes on from there\n"
    "with --from and writes the rows it would have written.\n"
    "--shard K/N runs the sweep's runs K, K+N, K+2N, ..., counting from 0 (K from 0 to N-1);\n"
    "auto takes K and N from a Slurm array task, auto/N takes K from a Slurm array task or a\n"
    "Kubernetes indexed job. merge checks that its shards make one whole sweep and writes that\n"
    "sweep's CSV.\n"
    "--jobs J is lowered to 4 per processor with a warning; the default (one per processor)\n"
    "is lowered to what the memory available holds, and a J given that it does not hold is\n"
    "refused before the sweep starts, saying how many would fit.\n"
    "A sweep's progress goes to standard error: on a terminal one line rewritten as runs\n"
    "finish; elsewhere (a file, a pipe, a Slurm log) a plain line at most once a minute.\n"
    "--progress writes the rewritten line wherever standard error goes, --quiet no progress.\n"
    "A sweep whose CSV goes to a file keeps its finished runs in FILE.journal; stopped and\n"
    "started again with the same arguments, it runs only the missing runs and writes the\n"
    "CSV of the uninterrupted sweep. The journal goes once the CSV is complete.\n"
    "Exit codes: 0 done, 1 an output could not be written, not enough memory, a sweep's\n"
    "worker failed or a merge misses runs, 2 bad arguments or shards that cannot be merged;\n"
    "a signal that ends the program (128 + its number in a shell) leaves no temporary file\n"
    "and no worker behind.\n";

// Values as they were typed: CLI11 finds them, ArgumentValues reads them.
struct TTypedValues {
  // The three commands share one object, so --csv of run, sweep and merge writes the same member;
  // at most one command is chosen on a line. CLI11 holds references to the members, so the object
  // has to live until parse has returned.
  std::string Seed;
  std::string Chronons;
  std::string Csv = "-";
  std::string Plot;
  std::string Runs;
  std::string Jobs;
  std::string Shard;
  std::string Size;
  std::string From;
  std::string Save;
  std::string SaveEvery;
  std::vector<std::string> ShardPaths;
  // Settings[k] is the text for ModelParameters[k]; AddRun and ReadRun go through both by the same
  // index.
  std::array<std::string, ModelParameters.size()> Settings;
  bool Variant2 = false;
  bool StopOnExtinction = false;
  bool Progress = false;
  bool Quiet = false;
  std::vector<std::string> Ranges;
};

constexpr const char* RangesArgument = "ranges";
constexpr const char* ShardsArgument = "shards";
// Also a mark: OptionWords takes an option for one with a file name when MissingValue answers with
// exactly this text, so a new file option has to be listed there.
constexpr std::string_view NeedsFile = "needs a file name";

// What an option without its value lacks, in words.
std::string MissingValue(std::string_view option) {
  if (option == "--csv" || option == "--plot" || option == "--from" || option == "--save")
    return std::string(NeedsFile);
  if (option == "--shard") return "needs K/N, auto or auto/N";
  return "needs a number";
}

// CLI11 would take the option that follows for the missing value.
CLI::Validator NotAnOption(const std::string& option) {
  // A non-empty answer from the check is an error to CLI11. With --csv --seed 5, the value offered
  // for --csv is --seed, and the answer is "needs a file name". Only two dashes count, so a lone -
  // still means standard output, and -5 goes on to be judged as a number.
  return CLI::Validator(
      [option](std::string& value) {
        return value.starts_with("--") ? MissingValue(option) : std::string();
      },
      "", "");
}

// CLI11's own words for a repeated option or a missing value, in this program's.
TArgumentError Translated(const CLI::ParseError& error) {
  const std::string message = error.what();
  // CLI11 puts the option before a colon: "--csv: needs a file name" becomes "--csv needs a file
  // name" below. The tests match the library's English wording, so a message worded otherwise is
  // passed on unchanged.
  const std::size_t colon = message.find(": ");
  const std::string option = message.substr(0, colon);
  // Has to come before the use of colon + 2: without a colon that sum would wrap round to 1.
  if (colon == std::string::npos || !option.starts_with("--")) return TArgumentError(message);
  if (message.find("At Most 1 required") != std::string::npos)
    return TArgumentError(option + " is given twice; give each option once");
  if ((message.find("required") != std::string::npos &&
       message.find("missing") != std::string::npos) ||
      message.substr(colon + 2) == MissingValue(option))
    return TArgumentError(option + " " + MissingValue(option));
  return TArgumentError(message);
}

void AddValue(CLI::App& command, const std::string& name, std::string& value) {
  command.add_option(name, value)->check(NotAnOption(name));
}

void AddFlag(CLI::App& command, const std::string& name, bool& value) {
  command.add_flag(name, value)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

CLI::App& AddCommand(CLI::App& app, const std::string& name, TTypedValues& typed) {
  CLI::App& command = *app.add_subcommand(name);
  command.allow_extras(); // rejected by this program, with its own message
  AddValue(command, "--seed", typed.Seed);
  AddValue(command, "--chronons", typed.Chronons);
  AddValue(command, "--csv", typed.Csv);
  AddFlag(command, "--variant2", typed.Variant2);
  AddValue(command, "--size", typed.Size);
  return command;
}

void AddRun(CLI::App& app, TTypedValues& typed) {
  CLI::App& run = AddCommand(app, "run", typed);
  for (std::size_t k = 0; k < ModelParameters.size(); ++k)
    AddValue(run, "--" + std::string(ModelParameters[k].Name), typed.Settings[k]);
  AddFlag(run, "--stop-on-extinction", typed.StopOnExtinction);
  AddValue(run, "--plot", typed.Plot);
  AddValue(run, "--from", typed.From);
  AddValue(run, "--save", typed.Save);
  AddValue(run, "--save-every", typed.SaveEvery);
}

void AddSweep(CLI::App& app, TTypedValues& typed) {
  CLI::App& sweep = AddCommand(app, "sweep", typed);
  AddValue(sweep, "--runs", typed.Runs);
  AddValue(sweep, "--jobs", typed.Jobs);
  AddValue(sweep, "--shard", typed.Shard);
  AddFlag(sweep, "--progress", typed.Progress);
  AddFlag(sweep, "--quiet", typed.Quiet);
  // A vector takes as many words as there are, so a stray word in a sweep ends up here and is
  // refused by ParseRange, not by RejectExtra.
  sweep.add_option(RangesArgument, typed.Ranges);
}

void AddMerge(CLI::App& app, TTypedValues& typed) {
  CLI::App& merge = *app.add_subcommand("merge");
  merge.allow_extras();
  AddValue(merge, "--csv", typed.Csv);
  merge.add_option(ShardsArgument, typed.ShardPaths);
}

[[noreturn]] void RejectUnknown(std::string_view argument) {
  Reject(argument, argument.starts_with("-") ? "unknown option" : "unexpected argument");
}

// After "--" nothing is an option, so an option there is merely misplaced.
[[noreturn]] void RejectExtra(const std::string& extra, std::span<const char* const> argv,
                              const std::string& command) {
  if (extra == "--") Reject(extra, command + " reads nothing after --; leave it out");
  // The leftover text does not tell on which side of -- it stood, so the raw arguments are
  // searched; the comparison with a string_view is by text, not by pointer.
  const auto end = std::ranges::find(argv, std::string_view("--"));
  if (extra.starts_with("-") && end != argv.end() &&
      std::ranges::find(end, argv.end(), std::string_view(extra)) != argv.end())
    Reject(extra, "comes after --, which ends the options, and " + command +
                      " takes no other arguments; put the option before --");
  RejectUnknown(extra);
}

// The command, after anything CLI11 did not know.
const CLI::App& ChosenCommand(const CLI::App& app, std::span<const char* const> argv) {
  const std::vector<std::string> before = app.remaining();
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  if (!before.empty() && !chosen.empty())
    RejectExtra(before.front(), argv, chosen.front()->get_name());
  if (!before.empty() && before.front().starts_with("-")) RejectUnknown(before.front());
  // No command can have been chosen here, as the first test has thrown in that case. So
  // nerim-batch swep --seed 1 is told that swep is an unknown command.
  if (!before.empty())
    Reject(before.front(), "unknown command; the commands are run, sweep and merge");
  if (chosen.empty()) throw TArgumentError("a command is needed: run, sweep or merge");
  const std::vector<std::string> extra = chosen.front()->remaining();
  if (!extra.empty()) RejectExtra(extra.front(), argv, chosen.front()->get_name());
  return *chosen.front();
}

// The check comes after parsing because what is needed can depend on other options: ReadRun asks
// for --seed only without --from. CLI11 throws for a name the command does not define, so option
// has to be one of the command's own.
void Require(const CLI::App& command, const std::string& option) {
  if (command.count(option) == 0) Reject(option, "is required");
}

// The window's 72 unless --size names another.
std::int32_t ReadSize(const CLI::App& command, const TTypedValues& typed) {
  return command.count("--size") > 0
             ? ParseInteger(typed.Size, "--size", SizeParameter.Min, SizeParameter.Max)
             : SizeParameter.Default();
}

std::string Path(const std::string& typed, std::string_view option) {
  if (typed.empty()) Reject(option, "the file name is empty");
  return typed;
}

TSnapshot ReadSnapshot(const std::string& path) {
  try {
    return OpenSnapshot(path);
  } catch (const TSnapshotError& error) {
    Reject("--from", error.what());
  }
}

// The snapshot's seed, settings and size stand unless options give others; a seed or a size
// cannot change, as the ocean would then be no longer the one the snapshot kept.
void GoOnFrom(TRunOptions& options, const CLI::App& run, const TTypedValues& typed) {
  // Compares options.Request as ReadRun has filled it and then overwrites parts of it, so it has
  // to run after the options are parsed.
  options.From = ReadSnapshot(Path(typed.From, "--from"));
  const TSnapshot& from = *options.From;
  if (run.count("--seed") > 0 && options.Request.Seed != from.StartSeed)
    Reject("--seed", "differs from the start seed " + std::to_string(from.StartSeed) +
                         " of the snapshot; leave it out to go on from the snapshot");
  if (run.count("--size") > 0 && options.Request.Model.FieldSize != from.Side())
    Reject("--size", "differs from the snapshot's ocean of " + std::to_string(from.Side()) + " x " +
                         std::to_string(from.Side()) + " cells; an ocean keeps its size");
  // A snapshot at exactly the last chronon is accepted: with --chronons 500, one at 500 passes and
  // one at 501 is refused.
  if (from.Chronon > options.Request.Chronons)
    Reject("--chronons", "the snapshot stands at chronon " + std::to_string(from.Chronon) +
                             " already, past the run's end");
  options.Request.Seed = from.StartSeed;
  TModelSettings& model = options.Request.Model;
  // A setting whose option was typed keeps the value ReadRun parsed; the others still hold
  // defaults and take the snapshot's.
  for (const TModelParameter& parameter : ModelParameters)
    if (run.count("--" + std::string(parameter.Name)) == 0)
      model.*parameter.Member = from.Settings.*parameter.Member;
  model.FieldSize = from.Side();
  // The flag can turn the variant on for the rest of the run, but nothing on the command line
  // turns off one the snapshot has.
  model.Variant2 = typed.Variant2 || from.Settings.Variant2;
}

void ReadSaving(TRunOptions& options, const CLI::App& run, const TTypedValues& typed) {
  // Tested before the return below, which would otherwise drop --save-every without a word.
  if (run.count("--save-every") > 0 && run.count("--save") == 0)
    Reject("--save-every", "needs --save to name the file it keeps the ocean in");
  if (run.count("--save") == 0) return;
  options.SavePath = Path(typed.Save, "--save");
  if (run.count("--save-every") > 0)
    options.SaveEvery = ParseInteger(typed.SaveEvery, "--save-every", 1, MaxChronons);
  // PlotPath is empty without --plot and is then skipped. Both paths have to be set before this
  // function runs, or a clash with --save goes unnoticed.
  for (const std::string& other : {options.CsvPath, options.PlotPath})
    if (!other.empty() && SameOutput(other, options.SavePath))
      Reject("--save", "names the same file as another output; each output needs its own");
}

TRunOptions ReadRun(const CLI::App& run, const TTypedValues& typed) {
  if (run.count("--from") == 0) Require(run, "--seed");
  Require(run, "--chronons");
  TRunOptions options;
  if (run.count("--seed") > 0) options.Request.Seed = ParseSeed(typed.Seed, "--seed");
  options.Request.Chronons = ParseInteger(typed.Chronons, "--chronons", 1, MaxChronons);
  for (std::size_t k = 0; k < ModelParameters.size(); ++k) {
    const TModelParameter& parameter = ModelParameters[k];
    const std::string option = "--" + std::string(parameter.Name);
    if (run.count(option) > 0)
      options.Request.Model.*parameter.Member =
          ParseInteger(typed.Settings[k], option, parameter.Min, parameter.Max);
  }
  options.Request.Model.FieldSize = ReadSize(run, typed);
  options.Request.Model.Variant2 = typed.Variant2;
  options.Request.StopOnExtinction = typed.StopOnExtinction;
  options.CsvPath = Path(typed.Csv, "--csv");
  if (run.count("--plot") > 0) {
    options.PlotPath = Path(typed.Plot, "--plot");
    if (SameOutput(options.CsvPath, options.PlotPath))
      Reject("--plot", "names the same file as --csv; each output needs its own");
  }
  ReadSaving(options, run, typed);
  // Comes last, as it compares the parsed options with the snapshot and overrides some; a mistake
  // in the other options is thus reported before the snapshot is opened.
  if (run.count("--from") > 0) GoOnFrom(options, run, typed);
  return options;
}

// NAME=FROM..TO or NAME=FROM..TO:STEP.
TSweepRange ParseRange(std::string_view argument) {
  // For fish-share=10..50:5, equals is 10 and bounds is 10..50:5; there colon is 6, so span is
  // 10..50, and dots is 2, which gives FROM 10, TO 50 and a step of 5.
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) RejectUnknown(argument);
  const TModelParameter* parameter = FindSweepParameter(argument.substr(0, equals));
  if (!parameter) Reject(argument, "no setting of that name can be swept");
  const std::string_view bounds = argument.substr(equals + 1);
  const std::size_t colon = bounds.find(':');
  const std::string_view span = bounds.substr(0, colon);
  const std::size_t dots = span.find("..");
  if (dots == std::string_view::npos) Reject(argument, "expected FROM..TO or FROM..TO:STEP");
  // Errors name the whole argument, not just the number. In 10...50 the first two dots are taken,
  // and .50 is refused as no whole number.
  const auto bound = [&](std::string_view text) {
    return ParseInteger(text, argument, parameter->Min, parameter->Max);
  };
  // The braces fix the order of evaluation, so a bad FROM is reported before a bad TO. The step is
  // 1 unless one follows.
  TSweepRange range{parameter, bound(span.substr(0, dots)), bound(span.substr(dots + 2)), 1};
  if (colon != std::string_view::npos)
    range.Step = ParseInteger(bounds.substr(colon + 1), argument, 1, parameter->Max);
  if (range.From > range.To) Reject(argument, "FROM is above TO");
  return range;
}

// The range that makes the sweep too big is the one blamed.
void AddRange(TSweepOptions& options, std::string_view argument, bool sizeGiven) {
  const TSweepRange range = ParseRange(argument);
  // Settings are compared by the address of their TModelParameter, here and for size below, so
  // FindSweepParameter has to return the same object for the same setting.
  for (const TSweepRange& earlier : options.Ranges)
    if (earlier.Parameter == range.Parameter) Reject(argument, "that setting is swept twice");
  if (sizeGiven && range.Parameter == &SizeParameter)
    Reject(argument, "--size gives the size already; give it or sweep it, not both");
  options.Ranges.push_back(range);
  // Counted after each range is added, so the first range to pass the limit is rejected and later
  // ones are not read. options.Runs has to be set by then.
  if (SweepRunCount(options.Runs, options.Ranges) > MaxSweepRuns)
    Reject(argument, "with --runs " + std::to_string(options.Runs) +
                         (options.Ranges.size() > 1 ? " and the ranges before it" : "") +
                         ", the sweep would need more than " + std::to_string(MaxSweepRuns) +
                         " runs");
}

TSweepOptions ReadSweep(const CLI::App& sweep, const TTypedValues& typed, std::int32_t defaultJobs,
                        const TEnvironment& environment) {
  Require(sweep, "--seed");
  Require(sweep, "--chronons");
  Require(sweep, "--runs");
  TSweepOptions options;
  options.Seed = ParseSeed(typed.Seed, "--seed");
  options.Chronons = ParseInteger(typed.Chronons, "--chronons", 1, MaxChronons);
  options.Runs = ParseInteger(typed.Runs, "--runs", 1, MaxSweepRuns);
  options.JobsGiven = sweep.count("--jobs") > 0;
  // JobsGiven is kept beside the number, since a default and a typed value may be equal, and the
  // help text promises them different treatment when memory is short.
  options.Jobs = options.JobsGiven ? ParseInteger(typed.Jobs, "--jobs", 1, MaxJobs) : defaultJobs;
  for (const std::string& range : typed.Ranges) AddRange(options, range, sweep.count("--size") > 0);
  options.Base.Variant2 = typed.Variant2;
  options.Base.FieldSize = ReadSize(sweep, typed);
  options.CsvPath = Path(typed.Csv, "--csv");
  if (sweep.count("--shard") > 0) options.Shard = ParseShard(typed.Shard, environment);
  if (typed.Progress && typed.Quiet)
    Reject("--quiet", "asks for no progress, and --progress for it; give one of them");
  if (typed.Progress) options.Progress = TProgressRequest::Shown;
  if (typed.Quiet) options.Progress = TProgressRequest::Quiet;
  return options;
}

TMergeOptions ReadMerge(const CLI::App& merge, const TTypedValues& typed) {
  TMergeOptions options;
  options.CsvPath = Path(typed.Csv, "--csv");
  if (merge.count(ShardsArgument) == 0)
    throw TArgumentError("merge: at least one shard file is needed");
  for (const std::string& shard : typed.ShardPaths) {
    // For an output this name means standard output; as an input it would read as standard input,
    // which merge does not take.
    if (shard == StandardOutputName)
      Reject(shard, "a shard is read from a file, not from standard input");
    options.ShardPaths.push_back(Path(shard, "merge"));
    // Otherwise the merged CSV would replace one of its own inputs.
    if (SameOutput(options.CsvPath, shard))
      Reject("--csv", "names the shard " + shard + "; the merged CSV needs a file of its own");
  }
  return options;
}

// The program, its commands and their options, as ParseCommandLine reads them into typed.
void DefineCommandLine(CLI::App& app, TTypedValues& typed) {
  // Unknown arguments are kept, not refused by CLI11, and a line without a command is let through,
  // so that ChosenCommand can report both in its own words.
  app.allow_extras();
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", "nerim-batch " NERIM_BATCH_VERSION);
  AddRun(app, typed);
  AddSweep(app, typed);
  AddMerge(app, typed);
}

std::vector<TOptionWords> OptionWords(const CLI::App& command) {
  std::vector<TOptionWords> words;
  for (const CLI::Option* option : command.get_options()) {
    // Only long names are listed. A positional argument has none and so drops out here; WordsOf
    // deals with those.
    for (const std::string& name : option->get_lnames()) {
      const std::string spelled = "--" + name;
      // An option that takes no items is a flag: --quiet yields false and false, --seed true and
      // false, --csv true and true.
      words.push_back(
          {spelled, option->get_items_expected_max() != 0, MissingValue(spelled) == NeedsFile});
    }
  }
  return words;
}

TCommandWords WordsOf(const CLI::App& command) {
  TCommandWords words{command.get_name(), OptionWords(command), {}, false};
  for (const CLI::Option* argument : command.get_options()) {
    if (!argument->get_positional()) continue;
    if (argument->get_name(true) == RangesArgument)
      for (std::string_view name : SweepParameterNames())
        words.Arguments.push_back(std::string(name) + "=");
    if (argument->get_name(true) == ShardsArgument) words.FileArguments = true;
  }
  return words;
}

} // namespace

std::vector<TCommandWords> CommandWords() {
  CLI::App app("nerim-batch", "nerim-batch");
  TTypedValues typed;
  DefineCommandLine(app, typed);
  std::vector<TCommandWords> commands{WordsOf(app)};
  // The entry of the program itself comes first, with an empty name in place of nerim-batch.
  commands.front().Command.clear();
  // Without a filter CLI11 returns only the commands that were parsed, here none; a filter that
  // accepts all gives the defined ones.
  for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; }))
    commands.push_back(WordsOf(*command));
  return commands;
}

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

TCommandLine ParseCommandLine(int argc, const char* const* argv, std::int32_t defaultJobs,
                              const TEnvironment& environment) {
  CLI::App app("nerim-batch", "nerim-batch");
  TTypedValues typed;
  DefineCommandLine(app, typed);
  // In CLI11 the calls for help and version are ParseErrors too, so their handlers have to stand
  // before the general one, or --help would end as an error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return TShowText{std::string(Usage) + std::string(Conventions)};
  } catch (const CLI::CallForVersion& version) {
    return TShowText{version.what() + std::string("\n")};
  } catch (const CLI::ParseError& error) {
    throw Translated(error);
  }
  const CLI::App& command = ChosenCommand(app, std::span(argv, static_cast<std::size_t>(argc)));
  if (command.get_name() == "run") return ReadRun(command, typed);
  if (command.get_name() == "merge") return ReadMerge(command, typed);
  // What is neither run nor merge is read as a sweep, so a fourth command needs a branch of its
  // own above.
  return ReadSweep(command, typed, defaultJobs, environment);
}

TSweepOptions ParseSweepArguments(const std::string& arguments) {
  std::vector<std::string> words{"nerim-batch", "sweep"};
  // For --seed 7, space is 6 and the first word --seed; then start is 7, space is npos and the
  // rest, 7, is the last word. Two spaces in a row make an empty word, and an empty text makes one
  // too.
  for (std::size_t start = 0, space = 0; space != std::string::npos; start = space + 1) {
    space = arguments.find(' ', start);
    words.push_back(arguments.substr(start, space - start));
  }
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  // One job and an environment without variables keep the result independent of the machine it is
  // read on.
  const TCommandLine command = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), 1,
                                                [](const char*) { return nullptr; });
  const TSweepOptions* sweep = std::get_if<TSweepOptions>(&command);
  // The round trip is the real check: arguments that parse but that SweepArguments would spell
  // differently are refused. --help gives a text and not a sweep, so sweep is null then and has to
  // be tested first.
  if (!sweep || sweep->Shard || SweepArguments(*sweep) != arguments)
    throw TArgumentError("they are not in the form sweep --shard writes");
  return *sweep;
}
