// Arbitrary bytes into the snapshot reader: it must either take them as a valid snapshot or refuse
// them with a TSnapshotError, never crash, read out of bounds or take unbounded memory; and what
// it takes must restore into an ocean and be written back as the same snapshot. Half the inputs
// are zipped here with correct sums first, so that the mutations reach the arrays behind the
// zip's CRC checks.
#include "SnapshotError.h"
#include "SnapshotFile.h"
#include "Zip.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

const char* const EntryNames[] = {"meta.npy", "fish.npy", "sharks.npy", "hunger.npy",
                                  "history.npy"};

constexpr int LargestRoundTrip = 64;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

std::string Zipped(FuzzedDataProvider& data) {
  std::vector<TZipEntry> entries;
  for (const char* name : EntryNames) {
    if (data.ConsumeBool()) continue;
    entries.push_back({name, data.ConsumeRandomLengthString(1 << 16)});
  }
  return WriteZip(entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string file = data.ConsumeBool() ? Zipped(data) : data.ConsumeRemainingBytesAsString();
  TSnapshot snapshot;
  try {
    snapshot = DecodeSnapshot(file);
  } catch (const TSnapshotError&) {
    return 0;
  }
  // A few kilobytes can inflate to an ocean of a thousand cells a side, whose round trip would
  // take the fuzzer seconds under the sanitizers; the round trip's logic is the same at any side.
  if (snapshot.Side() > LargestRoundTrip) return 0;
  Require(DecodeSnapshot(EncodeSnapshot(snapshot)) == snapshot,
          "a taken snapshot changed when written again");
  TOcean ocean;
  RestoreSnapshot(snapshot, ocean);
  Require(CaptureSnapshot(ocean, snapshot.StartSeed, snapshot.Edited, snapshot.History) == snapshot,
          "a restored ocean differs from its snapshot");
  return 0;
}
