/*
 * Keeps finished runs on disk as raw records behind a line that identifies the sweep. The
 * constructor opens or creates the file and loads the records that match the sweep's jobs; Missing
 * then tells which jobs are left, Append adds a record per finished run, Whole joins kept and new
 * summaries, and Remove deletes the file. Without a journal the descriptor stays -1: Append and
 * Remove do nothing, and Missing returns all the jobs.
 */
#include "SweepJournal.h"

#include "ArgumentValues.h"
#include "AtomicFile.h"
#include "Output.h"
#include "ShardCsv.h"
#include "WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace {

// A summary and the checksum of its bytes.
struct TRecord {
  TRunSummary Summary;
  std::uint64_t Check;
};
static_assert(std::is_trivially_copyable_v<TRecord>);

// FNV-1a over the summary's bytes: it tells a torn or damaged record from a whole one.
std::uint64_t Checksum(const TRunSummary& summary) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&summary);
  for (std::size_t k = 0; k < sizeof summary; ++k) {
    hash ^= bytes[k];
    hash *= 0x100000001B3u;
  }
  return hash;
}

std::string FirstLine(const TSweepOptions& options) {
  const std::string arguments = SweepArguments(options);
  return ShardLineText({std::string(BatchVersion), options.Shard.value_or(TShard{}),
                        SweepFingerprint(BatchVersion, arguments), arguments});
}

// A regular file, or nothing yet, for the CSV: a device or standard output keeps no journal.
bool WrittenToFile(const std::string& csvPath) {
  if (csvPath == StandardOutputName) return false;
  std::error_code error;
  const auto status = std::filesystem::status(FollowLinks(csvPath), error);
  return status.type() == std::filesystem::file_type::not_found ||
         status.type() == std::filesystem::file_type::regular;
}

// Reads errno, so it must follow the failed call directly.
[[noreturn]] void Fail(const std::string& path) { throw TFileError(path, {}, errno); }

std::string ReadAll(int descriptor, const std::string& path) {
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(path);
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

bool SameJob(const TSweepJob& a, const TSweepJob& b) {
  return a.Model == b.Model && a.Combination == b.Combination && a.Run == b.Run &&
         a.Index == b.Index && a.Seed == b.Seed;
}

} // namespace

std::string JournalPath(const std::string& csvPath) { return csvPath + ".journal"; }

TSweepJournal::TSweepJournal(const TSweepOptions& options) {
  if (!WrittenToFile(options.CsvPath)) return;
  FPath = JournalPath(options.CsvPath);
  // O_APPEND puts each write at the current end of the file, whichever process makes it and
  // wherever reading left the offset, also after the file has been shortened.
  FDescriptor = open(FPath.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (FDescriptor < 0) Fail(FPath);
  const std::string bytes = ReadAll(FDescriptor, FPath);
  const std::string first = FirstLine(options);
  if (bytes.empty()) {
    if (!WriteAll(FDescriptor, first)) Fail(FPath);
    return;
  }
  if (!bytes.starts_with(first))
    Reject(FPath, "holds the finished runs of another sweep (or is no journal); remove it to "
                  "start this sweep, or give the other sweep's arguments to finish that one");
  // Whole records up to the first torn or damaged one; the rest is cut off and run again.
  const std::vector<TSweepJob> jobs = SweepJobs(options);
  std::map<std::int32_t, const TSweepJob*> byIndex;
  for (const TSweepJob& job : jobs) byIndex[job.Index] = &job;
  std::size_t at = first.size();
  // The subtraction cannot wrap, as at starts within bytes and advances only over whole records
  // that are there. With a first line of 200 bytes and records of 100, a file of 450 bytes stops
  // at 400.
  for (; bytes.size() - at >= sizeof(TRecord); at += sizeof(TRecord)) {
    TRecord record;
    std::memcpy(&record, bytes.data() + at, sizeof record);
    const auto job = byIndex.find(record.Summary.Job.Index);
    // A matching checksum is not enough: the index must be one of this sweep's jobs, and settings
    // and seed must agree with that job.
    if (record.Check != Checksum(record.Summary) || job == byIndex.end() ||
        !SameJob(*job->second, record.Summary.Job))
      break;
    // Taken out of the map, so that a second record of the same run stops the reading and Kept
    // counts no run twice.
    byIndex.erase(job);
    FKept.push_back(record.Summary);
  }
  // Cut to a record boundary, since records appended behind a partial one would be read at the
  // wrong offset next time.
  if (at != bytes.size() && ftruncate(FDescriptor, static_cast<off_t>(at)) != 0) Fail(FPath);
}

TSweepJournal::~TSweepJournal() {
  if (FDescriptor >= 0) close(FDescriptor);
}

std::vector<TSweepJob> TSweepJournal::Missing(std::span<const TSweepJob> jobs) const {
  std::unordered_set<std::int32_t> kept;
  for (const TRunSummary& summary : FKept) kept.insert(summary.Job.Index);
  std::vector<TSweepJob> missing;
  for (const TSweepJob& job : jobs)
    if (!kept.contains(job.Index)) missing.push_back(job);
  return missing;
}

void TSweepJournal::Append(const TRunSummary& summary) const {
  if (FDescriptor < 0) return;
  TRecord record{};
  record.Summary = summary;
  // Taken over the copy in the record, whose bytes, padding included, are the ones written and
  // checked again later.
  record.Check = Checksum(record.Summary);
  if (!WriteAll(FDescriptor, {reinterpret_cast<const char*>(&record), sizeof record})) Fail(FPath);
}

std::vector<TRunSummary> TSweepJournal::Whole(std::span<const TSweepJob> jobs,
                                              std::span<const TRunSummary> added) const {
  std::map<std::int32_t, TRunSummary> byIndex;
  for (const TRunSummary& summary : FKept) byIndex[summary.Job.Index] = summary;
  for (const TRunSummary& summary : added) byIndex[summary.Job.Index] = summary;
  std::vector<TRunSummary> whole;
  whole.reserve(jobs.size());
  // Each job needs a summary by now, kept or added: at throws std::out_of_range for one that has
  // none.
  for (const TSweepJob& job : jobs) whole.push_back(byIndex.at(job.Index));
  return whole;
}

void TSweepJournal::Remove() {
  if (FDescriptor < 0) return;
  close(FDescriptor);
  // Keeps the destructor from closing the descriptor again, and makes a later Append or Remove do
  // nothing.
  FDescriptor = -1;
  unlink(FPath.c_str());
}
