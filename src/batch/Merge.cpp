#include "Merge.h"

#include "ArgumentValues.h"
#include "Csv.h"
#include "Limits.h"
#include "Quoted.h"
#include "RunStatsCells.h"
#include "ShardCsv.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The most runs a message lists for one shard; a shard of a big sweep has thousands.
constexpr std::size_t MaxListedRuns = 20;

// Why the shards cannot be merged, in lines for standard error.
struct TRefusal {
  std::vector<std::string> Lines;
};

[[noreturn]] void Refuse(std::string line) { throw TRefusal{{"merge: " + std::move(line)}}; }

struct TShardRow {
  std::int32_t Index;
  std::string_view Line; // the sweep's line, after the index, with its line end
  std::size_t LineNumber;
};

struct TParsedShard {
  const TShardText* Source;
  TShardLine Head;
  TSweepColumns Columns; // as its header line names them
  std::vector<TShardRow> Rows;
};

// Where each run was found, and its line.
struct TFound {
  const TParsedShard* Shard = nullptr;
  std::size_t LineNumber = 0;
  std::string_view Line;
};

std::string At(const TShardText& shard, std::size_t lineNumber) {
  return shard.Name + " line " + std::to_string(lineNumber);
}

// Written as a sweep writes it: no sign, no leading zero.
std::optional<std::int32_t> RunIndex(std::string_view cell) {
  std::int32_t index = 0;
  const char* end = cell.data() + cell.size();
  const auto [stop, error] = std::from_chars(cell.data(), end, index);
  if (error != std::errc{} || stop != end || std::to_string(index) != cell) return std::nullopt;
  return index;
}

// Splits a shard file into its shard line, its header line and its runs' lines.
TParsedShard ParseShardText(const TShardText& shard) {
  const std::string_view text = shard.Text;
  if (text.empty()) Refuse(shard.Name + " is empty, not a shard of a sweep");
  const std::size_t firstEnd = text.find('\n');
  if (firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r')
    Refuse(shard.Name +
           " has Windows line endings (CR LF), which nerim-batch never writes: it was changed on "
           "its way; copy it again as a binary file, or convert it back (dos2unix)");
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.push_back(text.substr(start, end + 1 - start));
  const std::optional<TShardLine> head =
      ParseShardLine(lines.empty() ? text : lines.front().substr(0, lines.front().size() - 1));
  if (!head)
    Refuse(shard.Name +
           " is not a shard of a sweep: its first line is not '# nerim-batch VERSION shard K/N of "
           "sweep FINGERPRINT: ARGUMENTS', as sweep --shard writes it");
  if (start != text.size())
    Refuse(shard.Name + " was cut off in the middle of line " + std::to_string(lines.size() + 1) +
           ": the file is incomplete; run shard " + ShardName(head->Shard) +
           " again (or copy it again)");
  if (SweepFingerprint(head->Version, head->Arguments) != head->Fingerprint)
    Refuse(shard.Name + " is damaged: its fingerprint " + head->Fingerprint +
           " does not belong to the sweep its first line names");
  // Another version may compute other runs from the same arguments, or write them otherwise.
  if (head->Version != BatchVersion)
    Refuse(At(shard, 1) + ": the shard was written by nerim-batch " + head->Version +
           ", and this is nerim-batch " + std::string(BatchVersion) +
           ", which merges only shards of its own version");
  const TSweepColumns withSize{true};
  if (lines.size() < 2 || (lines[1] != ShardCsvHeader({}) && lines[1] != ShardCsvHeader(withSize)))
    Refuse(At(shard, 2) + " is not the header of a shard's table");
  TParsedShard parsed{&shard, *head, {lines[1] == ShardCsvHeader(withSize)}, {}};
  for (std::size_t k = 2; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
      Refuse(At(shard, k + 1) + " does not begin with a run's index");
    const std::optional<std::int32_t> index = RunIndex(line.substr(0, comma));
    if (!index)
      Refuse(At(shard, k + 1) + " column 1 (run_index): " + Quoted(line.substr(0, comma)) +
             " is not a run's index as a sweep writes it (a whole number without sign or leading "
             "zero)");
    parsed.Rows.push_back({*index, line.substr(comma + 1), k + 1});
  }
  return parsed;
}

std::string SweepName(const TParsedShard& shard) {
  return shard.Source->Name + ": sweep " + shard.Head.Fingerprint + " (nerim-batch " +
         shard.Head.Version + " sweep " + shard.Head.Arguments + ")";
}

// All shards of one sweep, split alike, each shard once.
void CheckOneSplit(const std::vector<TParsedShard>& shards) {
  const TParsedShard& first = shards.front();
  for (const TParsedShard& shard : shards) {
    if (shard.Head.Fingerprint != first.Head.Fingerprint)
      throw TRefusal{{"merge: " + shard.Source->Name + " is a shard of another sweep than " +
                          first.Source->Name + "; shards of different sweeps cannot be merged",
                      "merge: " + SweepName(first), "merge: " + SweepName(shard)}};
    if (shard.Head.Shard.Count != first.Head.Shard.Count)
      Refuse(shard.Source->Name + " is shard " + ShardName(shard.Head.Shard) + " but " +
             first.Source->Name + " is shard " + ShardName(first.Head.Shard) +
             "; the shards of one merge come from one split into N");
  }
  for (std::size_t k = 0; k < shards.size(); ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (shards[k].Head.Shard == shards[j].Head.Shard)
        Refuse(shards[k].Source->Name + " and " + shards[j].Source->Name + " are both shard " +
               ShardName(shards[k].Head.Shard) + "; give each shard once");
}

// The sweep a shard line names, as this program reads its arguments.
TSweepOptions SweepOf(const TParsedShard& shard, const TSweepReader& readSweep) {
  try {
    return readSweep(shard.Head.Arguments);
  } catch (const TArgumentError& error) {
    Refuse(shard.Source->Name + " names a sweep this nerim-batch cannot run (" + error.what() +
           "): was it written by another version?");
  }
}

// The shard's table has the columns of its sweep's.
void CheckColumns(const TParsedShard& shard, TSweepColumns columns) {
  if (shard.Columns.Size != columns.Size)
    Refuse(At(*shard.Source, 2) + " is not the header of the sweep's table: the sweep " +
           (columns.Size ? "names" : "does not name") + " the ocean's size in a column");
}

// The cells after a run's seed, in the form, range and agreement that its run of the sweep's
// length writes.
void CheckStatistics(const std::string& at, std::string_view line, const TSweepJob& job,
                     std::int32_t chronons, TSweepColumns columns) {
  const std::size_t jobCells = SweepCsvCells(columns) - StatisticsColumns.size();
  std::string_view cells = line;
  for (std::size_t cell = 0; cell < jobCells; ++cell) cells.remove_prefix(cells.find(',') + 1);
  const std::optional<TCellProblem> problem =
      CheckRunStatsCells(cells, chronons, job.Model.FieldSize);
  // The shard's own run_index column comes first.
  if (problem)
    Refuse(at + " column " + std::to_string(2 + jobCells + problem->Cell) + " (" + problem->Column +
           "): " + problem->Problem + "; a sweep writes no such cell, so the shard was changed");
}

// Every run's line, checked against the sweep's own runs; each run once.
std::vector<TFound> PlaceRuns(const std::vector<TParsedShard>& shards, const TSweepOptions& sweep) {
  const std::vector<TSweepJob> jobs = SweepJobs(sweep);
  const TSweepColumns columns = SweepColumns(sweep);
  std::vector<TFound> found(jobs.size());
  for (const TParsedShard& shard : shards) {
    CheckColumns(shard, columns);
    for (const TShardRow& row : shard.Rows) {
      const std::string at = At(*shard.Source, row.LineNumber);
      if (static_cast<std::size_t>(row.Index) >= jobs.size())
        Refuse(at + ": run " + std::to_string(row.Index) + " is beyond the sweep's " +
               std::to_string(jobs.size()) + " runs");
      if (!InShard(row.Index, shard.Head.Shard))
        Refuse(at + ": run " + std::to_string(row.Index) + " is not one of shard " +
               ShardName(shard.Head.Shard) + "'s runs");
      if (!row.Line.starts_with(SweepJobCells(jobs[row.Index], columns)) ||
          static_cast<std::size_t>(std::ranges::count(row.Line, ',')) != SweepCsvCells(columns) - 1)
        Refuse(at + " is damaged: it is not a line of run " + std::to_string(row.Index) +
               " of the sweep (its settings, run and seed, then " +
               std::to_string(StatisticsColumns.size()) + " statistics)");
      CheckStatistics(at, row.Line, jobs[row.Index], sweep.Chronons, columns);
      TFound& place = found[row.Index];
      if (place.Shard)
        Refuse("run " + std::to_string(row.Index) + " is given twice: in " +
               At(*place.Shard->Source, place.LineNumber) + " and in " + at);
      place = {&shard, row.LineNumber, row.Line};
    }
  }
  return found;
}

std::string RunList(const std::vector<std::int64_t>& runs) {
  std::string list;
  for (std::size_t k = 0; k < runs.size() && k < MaxListedRuns; ++k)
    list += (k == 0 ? "" : ", ") + std::to_string(runs[k]);
  if (runs.size() > MaxListedRuns)
    list += ", ... and " + std::to_string(runs.size() - MaxListedRuns) + " more";
  return list;
}

// The missing runs, shard by shard; none when the sweep is whole.
std::vector<std::string> MissingRuns(const std::vector<TParsedShard>& shards,
                                     const std::vector<TFound>& found) {
  const TShardLine& head = shards.front().Head;
  std::vector<std::string> lines;
  std::int64_t missing = 0;
  for (std::int32_t k = 0; k < head.Shard.Count; ++k) {
    const TShard shard{k, head.Shard.Count};
    std::vector<std::int64_t> runs;
    for (std::int64_t run = k; run < static_cast<std::int64_t>(found.size()); run += shard.Count)
      if (!found[run].Shard) runs.push_back(run);
    if (runs.empty()) continue;
    missing += static_cast<std::int64_t>(runs.size());
    const auto file = std::ranges::find_if(
        shards, [&shard](const TParsedShard& given) { return given.Head.Shard == shard; });
    const std::int64_t own = ShardRuns(static_cast<std::int64_t>(found.size()), shard);
    lines.push_back(
        "merge: shard " + ShardName(shard) + " (" +
        (file == shards.end() ? "no file" : file->Source->Name) + "): " +
        (static_cast<std::int64_t>(runs.size()) == own
             ? "all its " + std::to_string(own) + " runs: "
             : std::to_string(runs.size()) + " of its " + std::to_string(own) + " runs: ") +
        RunList(runs));
  }
  if (lines.empty()) return lines;
  lines.insert(lines.begin(), "merge: " + std::to_string(missing) + " of " +
                                  std::to_string(found.size()) +
                                  " runs are missing, so nothing was written:");
  lines.push_back("merge: run those shards again (nerim-batch sweep " + head.Arguments +
                  " --shard K/N --csv FILE) and merge all shards anew");
  return lines;
}

std::string MergedCsv(const std::vector<TFound>& found, TSweepColumns columns) {
  std::string csv = SweepCsvHeader(columns);
  for (const TFound& run : found) csv.append(run.Line);
  return csv;
}

} // namespace

TMergeResult MergeShards(std::span<const TShardText> shards, const TSweepReader& readSweep) {
  try {
    if (shards.empty()) Refuse("no shard to merge");
    std::vector<TParsedShard> parsed;
    for (const TShardText& shard : shards) parsed.push_back(ParseShardText(shard));
    CheckOneSplit(parsed);
    const TSweepOptions sweep = SweepOf(parsed.front(), readSweep);
    const std::vector<TFound> found = PlaceRuns(parsed, sweep);
    std::vector<std::string> missing = MissingRuns(parsed, found);
    if (!missing.empty()) return {MergeMissesRuns, std::move(missing), {}};
    return {0, {}, MergedCsv(found, SweepColumns(sweep))};
  } catch (const TRefusal& refusal) {
    return {MergeRefused, refusal.Lines, {}};
  }
}
