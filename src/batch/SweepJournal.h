// The runs a sweep has finished, kept beside its CSV while it runs (FILE.journal for --csv FILE),
// so that a sweep that was stopped (a signal, a cluster that preempts its job, a full disk) and is
// started again with the same arguments runs only what is missing and writes the CSV the
// uninterrupted sweep would have written, byte for byte.
//
// The journal is the shard line of its sweep, then one record per finished run: the run's summary
// and a checksum. Each worker appends its records as it finishes runs, in one write each, so that
// a kill leaves at most a torn last record, which the next start finds by its checksum and cuts
// off. The journal is removed once the CSV is complete.
#pragma once

#include "Sweep.h"

#include <span>
#include <string>
#include <vector>

class TSweepJournal {
public:
  // Reads the journal of options' sweep, when its CSV goes to a file. Throws TArgumentError when a
  // journal of another sweep stands there, and TFileError when it cannot be read or written.
  explicit TSweepJournal(const TSweepOptions& options);
  ~TSweepJournal();
  TSweepJournal(const TSweepJournal&) = delete; // one owner of the descriptor
  TSweepJournal& operator=(const TSweepJournal&) = delete;

  // The jobs whose runs the journal does not hold yet.
  std::vector<TSweepJob> Missing(std::span<const TSweepJob> jobs) const;
  // Keeps a run's summary; from any worker process. Throws TFileError when it cannot.
  void Append(const TRunSummary& summary) const;
  // The summaries of all the jobs, in their order: the journal's and the new ones together.
  std::vector<TRunSummary> Whole(std::span<const TSweepJob> jobs,
                                 std::span<const TRunSummary> added) const;
  // Once the CSV is complete.
  void Remove();

  std::size_t Kept() const { return FKept.size(); }

private:
  std::string FPath; // empty: no journal, as the CSV goes to no file
  int FDescriptor = -1;
  std::vector<TRunSummary> FKept;
};

// The journal's name for a CSV's.
std::string JournalPath(const std::string& csvPath);
