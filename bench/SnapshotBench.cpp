// Keeping the largest ocean: saving it (taken from the ocean, compressed and written atomically)
// and opening it again (read, checked, inflated and put into an ocean), each in processor time,
// and the file's size.
#include "SnapshotFile.h"
#include "Summary.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr int Side = 4096;
const std::string File =
    (std::filesystem::temp_directory_path() / "nerim-bench-snapshot.npz").string();

const TOcean& SettledOcean() {
  static const TOcean ocean = [] {
    TOcean settled;
    TModelSettings settings;
    settings.FieldSize = Side;
    settled.Start(4711, settings);
    settled.Step(3, [](const TOceanCensus&) { return true; });
    return settled;
  }();
  return ocean;
}

void BM_SnapshotSave(benchmark::State& state) {
  const TOcean& ocean = SettledOcean();
  for (auto _ : state) SaveSnapshot(File, CaptureSnapshot(ocean, 4711));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(File));
}
BENCHMARK(BM_SnapshotSave)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SnapshotOpen(benchmark::State& state) {
  SaveSnapshot(File, CaptureSnapshot(SettledOcean(), 4711));
  static TOcean ocean; // large: kept off the stack
  for (auto _ : state) RestoreSnapshot(OpenSnapshot(File), ocean);
  benchmark::DoNotOptimize(ocean.Cells());
}
BENCHMARK(BM_SnapshotOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  const TSummaryReporter results = RunBenchmarks(argc, argv);
  std::filesystem::remove(File);
  const std::string save = "BM_SnapshotSave/iterations:3";
  std::cout << "snapshot save at " << Side << ": " << results.Nanoseconds(save) / 1e9 << " s\n";
  std::cout << "snapshot open at " << Side << ": "
            << results.Nanoseconds("BM_SnapshotOpen/iterations:3") / 1e9 << " s\n";
  std::cout << "snapshot bytes at " << Side << ": " << results.Counter(save, "bytes") / 1e6
            << " MB\n";
}
