/*
 * Puts the lines of a sweep's shards back into run order and returns either the whole table or the
 * reasons why not. MergeShards hands the paths to TMerge::Read one after another; the first shard
 * fixes the sweep, and its jobs are what later shards and their lines are checked against.
 * Accepted lines are appended to one string, and a table indexed by run remembers where they lie,
 * which Result then walks. A failed check throws TRefusal from any depth, and MergeShards turns it
 * into a result without CSV text.
 */
#include "Merge.h"

#include "ArgumentValues.h"
#include "AtomicFile.h"
#include "Csv.h"
#include "Limits.h"
#include "Quoted.h"
#include "RunStatsCells.h"
#include "ShardCsv.h"
#include "ShardFile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The most runs a message lists for one shard; a shard of a big sweep has thousands.
constexpr std::size_t MaxListedRuns = 20;

// Why the shards cannot be merged, in lines for standard error.
struct TRefusal {
  // Each entry is a complete line with its "merge: " in front; Refuse adds it for the usual single
  // line, while CheckSplit builds its three lines itself.
  std::vector<std::string> Lines;
};

[[noreturn]] void Refuse(std::string line) { throw TRefusal{{"merge: " + std::move(line)}}; }

// A shard as its first line names it.
struct TShard {
  std::string Name; // for messages: the file's path
  TShardLine Head;
};

constexpr std::size_t NoShard = static_cast<std::size_t>(-1);

// Where each run was found, and where its line stands among the lines kept.
struct TFound {
  // NoShard marks a run not found yet. Offset and Length point into FLines by position, because
  // growing that string may move its characters.
  std::size_t Shard = NoShard;
  std::size_t LineNumber = 0;
  std::size_t Offset = 0;
  std::size_t Length = 0;
};

std::string At(const std::string& name, std::size_t lineNumber) {
  return name + " line " + std::to_string(lineNumber);
}

// Written as a sweep writes it: no sign, no leading zero.
std::optional<std::int32_t> RunIndex(std::string_view cell) {
  std::int32_t index = 0;
  const char* end = cell.data() + cell.size();
  const auto [stop, error] = std::from_chars(cell.data(), end, index);
  // from_chars would take "007" as 7 and stop quietly at the x of "7x". The end test refuses the
  // second, and writing the number back and comparing refuses the first.
  if (error != std::errc{} || stop != end || std::to_string(index) != cell) return std::nullopt;
  return index;
}

[[noreturn]] void RefuseCutOff(const TShardFile& file, const TShard& shard) {
  Refuse(file.Path() + " was cut off in the middle of line " + std::to_string(file.LineNumber()) +
         ": the file is incomplete; run shard " + ShardName(shard.Head.Shard) +
         " again (or copy it again)");
}

// The first line: a shard's, of this version, whose fingerprint fits its arguments.
TShard ReadShardLine(TShardFile& file) {
  const std::string& name = file.Path();
  const std::optional<std::string_view> first = file.NextLine();
  if (!first) Refuse(name + " is empty, not a shard of a sweep");
  // Tested before parsing, so that a file with converted line ends gets this advice rather than
  // the message about a malformed first line.
  if (!file.CutOff() && first->ends_with('\r'))
    Refuse(name +
           " has Windows line endings (CR LF), which nerim-batch never writes: it was changed on "
           "its way; copy it again as a binary file, or convert it back (dos2unix)");
  const std::optional<TShardLine> head = ParseShardLine(*first);
  if (!head)
    Refuse(name +
           " is not a shard of a sweep: its first line is not '# nerim-batch VERSION shard K/N of "
           "sweep FINGERPRINT: ARGUMENTS', as sweep --shard writes it");
  const TShard shard{name, *head};
  // Comes after parsing because the message names the shard, and before the fingerprint because
  // arguments cut short would not fit it and the file would be called damaged instead of
  // incomplete.
  if (file.CutOff()) RefuseCutOff(file, shard);
  // The fingerprint is computed with the version the file names, not this program's, so an intact
  // shard of another version passes here and is refused below for its version.
  if (SweepFingerprint(head->Version, head->Arguments) != head->Fingerprint)
    Refuse(name + " is damaged: its fingerprint " + head->Fingerprint +
           " does not belong to the sweep its first line names");
  // Another version may compute other runs from the same arguments, or write them otherwise.
  if (head->Version != BatchVersion)
    Refuse(At(name, 1) + ": the shard was written by nerim-batch " + head->Version +
           ", and this is nerim-batch " + std::string(BatchVersion) +
           ", which merges only shards of its own version");
  return shard;
}

std::string SweepName(const TShard& shard) {
  return shard.Name + ": sweep " + shard.Head.Fingerprint + " (nerim-batch " + shard.Head.Version +
         " sweep " + shard.Head.Arguments + ")";
}

// The sweep a shard line names, as this program reads its arguments.
TSweepOptions SweepOf(const TShard& shard, const TSweepReader& readSweep) {
  // Arguments that the reader does not accept become a refusal naming the shard; other exceptions
  // pass through.
  try {
    return readSweep(shard.Head.Arguments);
  } catch (const TArgumentError& error) {
    Refuse(shard.Name + " names a sweep this nerim-batch cannot run (" + error.what() +
           "): was it written by another version?");
  }
}

// The cells after a run's seed, in the form, range and agreement that its run of the sweep's
// length writes.
void CheckStatistics(const std::string& at, std::string_view line, const TSweepJob& job,
                     std::int32_t chronons, TSweepColumns columns) {
  const std::size_t jobCells = SweepCsvCells(columns) - StatisticsColumns.size();
  std::string_view cells = line;
  // Drops one job cell with its comma per step. Place has already checked the prefix and the
  // number of commas, so a comma is found each time; without one, npos + 1 would be 0 and nothing
  // would be dropped.
  for (std::size_t cell = 0; cell < jobCells; ++cell) cells.remove_prefix(cells.find(',') + 1);
  // The problem's Cell counts from 0. With run_index as column 1 and the job's cells in columns 2
  // to jobCells + 1, the first statistic is column jobCells + 2.
  const std::optional<TCellProblem> problem =
      CheckRunStatsCells(cells, chronons, job.Model.FieldSize);
  // The shard's own run_index column comes first.
  if (problem)
    Refuse(at + " column " + std::to_string(2 + jobCells + problem->Cell) + " (" + problem->Column +
           "): " + problem->Problem + "; a sweep writes no such cell, so the shard was changed");
}

// The shards read so far, the sweep the first one names, and every run's line found.
class TMerge {
public:
  explicit TMerge(const TSweepReader& readSweep) : FReadSweep(readSweep) {}

  // The order matters: CheckSplit compares with the earlier shards, so the new one is added after
  // it, and Place takes the last of FShards as the current shard, so it is added before any run's
  // line is read.
  void Read(const std::string& path) {
    TShardFile file(path);
    const TShard shard = ReadShardLine(file);
    CheckSplit(shard);
    if (FShards.empty()) StartSweep(shard);
    FShards.push_back(shard);
    CheckHeader(file, shard);
    while (const std::optional<std::string_view> line = file.NextLine()) {
      // Must precede Place: a last number cut from 1234 to 12 could still look like a complete
      // cell.
      if (file.CutOff()) RefuseCutOff(file, shard);
      Place(*line, file.LineNumber());
    }
  }

  // Needs at least one shard read before, since MissingRuns looks at the first.
  TMergeResult Result() const {
    std::vector<std::string> missing = MissingRuns();
    if (!missing.empty()) return {MergeMissesRuns, std::move(missing), {}};
    std::string csv = SweepCsvHeader(FColumns);
    csv.reserve(csv.size() + FLines.size());
    // FFound is in run order, so the order of the files and of the lines in them does not matter.
    // The run_index cell was left out when the lines were kept, which gives the lines a sweep's
    // own table form.
    for (const TFound& run : FFound) csv.append(FLines, run.Offset, run.Length);
    return {0, {}, std::move(csv)};
  }

private:
  // All shards of one sweep, split alike, each shard once.
  void CheckSplit(const TShard& shard) const {
    if (FShards.empty()) return;
    const TShard& first = FShards.front();
    // The sweep is compared before the split, so that a shard of a foreign sweep is reported as
    // such even when its N differs too.
    if (shard.Head.Fingerprint != first.Head.Fingerprint)
      throw TRefusal{{"merge: " + shard.Name + " is a shard of another sweep than " + first.Name +
                          "; shards of different sweeps cannot be merged",
                      "merge: " + SweepName(first), "merge: " + SweepName(shard)}};
    // With different N the shards' runs would overlap or leave gaps: run 2 belongs to k = 0 when N
    // is 2, but to k = 2 when N is 3.
    if (shard.Head.Shard.Count != first.Head.Shard.Count)
      Refuse(shard.Name + " is shard " + ShardName(shard.Head.Shard) + " but " + first.Name +
             " is shard " + ShardName(first.Head.Shard) +
             "; the shards of one merge come from one split into N");
    for (const TShard& earlier : FShards)
      if (earlier.Head.Shard == shard.Head.Shard)
        Refuse(shard.Name + " and " + earlier.Name + " are both shard " +
               ShardName(shard.Head.Shard) + "; give each shard once");
  }

  // Done for the first shard alone; later ones must carry the same fingerprint, so its jobs and
  // columns serve them as well. FFound gets one empty place per job.
  void StartSweep(const TShard& shard) {
    FSweep = SweepOf(shard, FReadSweep);
    FJobs = SweepJobs(FSweep);
    FColumns = SweepColumns(FSweep);
    FFound.assign(FJobs.size(), {});
  }

  // The shard's table has the columns of its sweep's.
  void CheckHeader(TShardFile& file, const TShard& shard) const {
    const std::optional<std::string_view> header = file.NextLine();
    if (header && file.CutOff()) RefuseCutOff(file, shard);
    const TSweepColumns withSize{true};
    const auto named = [&](TSweepColumns columns) {
      // The line comes without its line end, so one is added for the comparison. A file that ends
      // before its header matches neither form and is refused below.
      return header && std::string(*header) + "\n" == ShardCsvHeader(columns);
    };
    // Asks first whether this is a shard's header at all, then whether it is the one this sweep
    // needs, so that a wrong size column gets its own message.
    if (!named({}) && !named(withSize))
      Refuse(At(shard.Name, 2) + " is not the header of a shard's table");
    if (named(withSize) != FColumns.Size)
      Refuse(At(shard.Name, 2) + " is not the header of the sweep's table: the sweep " +
             (FColumns.Size ? "names" : "does not name") + " the ocean's size in a column");
  }

  // A run's line, checked against the sweep's own run, and kept; each run once.
  void Place(std::string_view line, std::size_t lineNumber) {
    const std::size_t shardIndex = FShards.size() - 1;
    const TShard& shard = FShards.back();
    const std::string at = At(shard.Name, lineNumber);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) Refuse(at + " does not begin with a run's index");
    const std::optional<std::int32_t> index = RunIndex(line.substr(0, comma));
    if (!index)
      Refuse(at + " column 1 (run_index): " + Quoted(line.substr(0, comma)) +
             " is not a run's index as a sweep writes it (a whole number without sign or leading "
             "zero)");
    const std::string_view cells = line.substr(comma + 1);
    // Made unsigned, a negative index becomes a huge one, so this single comparison guards both
    // ends of FJobs and FFound before they are indexed.
    if (static_cast<std::size_t>(*index) >= FJobs.size())
      Refuse(at + ": run " + std::to_string(*index) + " is beyond the sweep's " +
             std::to_string(FJobs.size()) + " runs");
    if (!InShard(*index, shard.Head.Shard))
      Refuse(at + ": run " + std::to_string(*index) + " is not one of shard " +
             ShardName(shard.Head.Shard) + "'s runs");
    const TSweepJob& job = FJobs[*index];
    // The expected cells are built anew from the sweep's job, so a changed setting or seed is
    // noticed. The comma count then proves that the number of statistics is right, which
    // CheckStatistics relies on.
    if (!cells.starts_with(SweepJobCells(job, FColumns)) ||
        static_cast<std::size_t>(std::ranges::count(cells, ',')) != SweepCsvCells(FColumns) - 1)
      Refuse(at + " is damaged: it is not a line of run " + std::to_string(*index) +
             " of the sweep (its settings, run and seed, then " +
             std::to_string(StatisticsColumns.size()) + " statistics)");
    CheckStatistics(at, cells, job, FSweep.Chronons, FColumns);
    TFound& place = FFound[*index];
    // A repeated run is refused even when both lines are identical. The stored shard and line
    // number let the message name both places.
    if (place.Shard != NoShard)
      Refuse("run " + std::to_string(*index) + " is given twice: in " +
             At(FShards[place.Shard].Name, place.LineNumber) + " and in " + at);
    // The offset is the length of FLines before the append below, and the extra 1 is the line end
    // added there; keep both lines in step.
    place = {shardIndex, lineNumber, FLines.size(), cells.size() + 1};
    FLines.append(cells).push_back('\n');
  }

  std::vector<std::string> MissingRuns() const;

  // Held by reference, so the reader must outlive the merge.
  const TSweepReader& FReadSweep;
  std::vector<TShard> FShards;
  TSweepOptions FSweep;
  std::vector<TSweepJob> FJobs;
  TSweepColumns FColumns;
  // Indexed by run and as long as FJobs.
  std::vector<TFound> FFound;
  std::string FLines; // the runs' lines as found, each with its line end
};

// For 23 runs it lists the first 20 and ends with ", ... and 3 more".
std::string RunList(const std::vector<std::int64_t>& runs) {
  std::string list;
  for (std::size_t k = 0; k < runs.size() && k < MaxListedRuns; ++k)
    list += (k == 0 ? "" : ", ") + std::to_string(runs[k]);
  if (runs.size() > MaxListedRuns)
    list += ", ... and " + std::to_string(runs.size() - MaxListedRuns) + " more";
  return list;
}

// The missing runs, shard by shard; none when the sweep is whole.
std::vector<std::string> TMerge::MissingRuns() const {
  const TShardLine& head = FShards.front().Head;
  std::vector<std::string> lines;
  std::int64_t missing = 0;
  const auto runCount = static_cast<std::int64_t>(FFound.size());
  // Goes over the whole split, not just the files given, so that a shard without a file is
  // reported too.
  for (std::int32_t k = 0; k < head.Shard.Count; ++k) {
    const TShard shard{"", {"", {k, head.Shard.Count}, "", ""}};
    std::vector<std::int64_t> runs;
    // Steps through one shard's runs: of 10 runs split in 4, k = 1 has runs 1, 5 and 9. This must
    // agree with InShard and ShardRuns.
    for (std::int64_t run = k; run < runCount; run += head.Shard.Count)
      if (FFound[run].Shard == NoShard) runs.push_back(run);
    if (runs.empty()) continue;
    missing += static_cast<std::int64_t>(runs.size());
    // A shard may have a file and still miss runs: one that ends early, but at a line's end,
    // passes the earlier checks and shows up here.
    const auto file = std::ranges::find_if(
        FShards, [&](const TShard& given) { return given.Head.Shard == shard.Head.Shard; });
    const std::int64_t own = ShardRuns(runCount, shard.Head.Shard);
    lines.push_back(
        "merge: shard " + ShardName(shard.Head.Shard) + " (" +
        (file == FShards.end() ? "no file" : file->Name) + "): " +
        (static_cast<std::int64_t>(runs.size()) == own
             ? "all its " + std::to_string(own) + " runs: "
             : std::to_string(runs.size()) + " of its " + std::to_string(own) + " runs: ") +
        RunList(runs));
  }
  if (lines.empty()) return lines;
  // Put in front afterwards, because the total is known once the shards have been gone through.
  lines.insert(lines.begin(), "merge: " + std::to_string(missing) + " of " +
                                  std::to_string(runCount) +
                                  " runs are missing, so nothing was written:");
  lines.push_back("merge: run those shards again (nerim-batch sweep " + head.Arguments +
                  " --shard K/N --csv FILE) and merge all shards anew");
  return lines;
}

} // namespace

TMergeResult MergeShards(std::span<const std::string> shards, const TSweepReader& readSweep) {
  try {
    // Refused here because Result needs a first shard.
    if (shards.empty()) Refuse("no shard to merge");
    TMerge merge(readSweep);
    for (const std::string& path : shards) merge.Read(path);
    return merge.Result();
  } catch (const TRefusal& refusal) {
    return {MergeRefused, refusal.Lines, {}};
  } catch (const TFileError& error) {
    // A file that fails while being opened or read ends the merge like a refusal, and the lines
    // kept so far are dropped.
    return {MergeRefused, {std::string("merge: ") + error.what()}, {}};
  }
}
