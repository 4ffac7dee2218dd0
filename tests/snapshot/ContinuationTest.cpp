// A run saved at chronon k and opened again goes on exactly as the run that was never stopped:
// the same rows and, at the end, the same ocean.
#include "SnapshotFile.h"
#include "SnapshotParts.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// SavedAfter must not exceed Total: the resumed run makes the difference, for OneCell 8 - 3 = 5
// updates. Name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
struct TContinuationCase {
  const char* Name;
  TModelSettings Settings;
  int SavedAfter;
  int Total;
};

// The side is set last and replaces whatever FieldSize the settings came with.
TModelSettings Sized(int side, TModelSettings settings = {}) {
  settings.FieldSize = side;
  return settings;
}

const TContinuationCase ContinuationCases[] = {
    {"OneCell", Sized(1), 3, 8},
    {"Five", Sized(5), 7, 30},
    {"Window", Sized(72), 40, 90},
    {"Hundred", Sized(100), 25, 60},
    {"OddLarge", Sized(257), 10, 25},
    {"Variant2Starving", Sized(40, {30, 20, 3, 4, 3, true, 72}), 15, 50},
    {"CountersWrapping", Sized(30, {60, 10, 2, 2, 255, false, 72}), 11, 40},
    {"FullOcean", Sized(20, {90, 90, 7, 9, 5, false, 72}), 5, 20},
};

class ContinuationTest : public testing::TestWithParam<TContinuationCase> {};

TEST_P(ContinuationTest, OpenedSnapshotGoesOnAsTheUninterruptedRun) {
  const TContinuationCase& c = GetParam();
  std::vector<TOceanCensus> straightRows;
  TOcean straight = OceanAfter(c.Settings, 42, c.Total, &straightRows);

  std::vector<TOceanCensus> rows;
  const TOcean saved = OceanAfter(c.Settings, 42, c.SavedAfter, &rows);
  const TSnapshot snapshot = CaptureSnapshot(saved, 42, false, rows);
  const TSnapshot opened = DecodeSnapshot(EncodeSnapshot(snapshot));
  // Stops here if the file lost anything, so that a later difference points to restoring or
  // stepping.
  ASSERT_EQ(opened, snapshot);

  // Never started: board, settings and generator can only come from the snapshot.
  TOcean resumed;
  RestoreSnapshot(opened, resumed);
  EXPECT_EQ(resumed.FieldSize(), c.Settings.FieldSize);
  // Goes on from the rows read back from the file, so the comparison below covers the saved
  // history as well as the new rows.
  rows = opened.History;
  resumed.Step(c.Total - c.SavedAfter, [&](const TOceanCensus& census) {
    rows.push_back(census);
    return true;
  });
  EXPECT_EQ(rows, straightRows);
  // Neither capture is given the rows, which were compared above; this one is about the oceans'
  // final state.
  EXPECT_EQ(CaptureSnapshot(resumed, 42), CaptureSnapshot(straight, 42));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContinuationTest, testing::ValuesIn(ContinuationCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SnapshotFileTest, SameOceanGivesTheSameBytesAndRestoresItsCensus) {
  const TOcean ocean = OceanAfter(Sized(72), 7, 12);
  const TSnapshot snapshot = CaptureSnapshot(ocean, 7);
  // Two separate captures must encode alike, so nothing that varies between saves, such as the
  // time, may enter the file.
  EXPECT_EQ(EncodeSnapshot(snapshot), EncodeSnapshot(CaptureSnapshot(ocean, 7)));

  TOcean restored;
  RestoreSnapshot(snapshot, restored);
  // BeginUpdate needs an ocean it may change, and the one above is const.
  TOcean original = ocean;
  EXPECT_EQ(restored.BeginUpdate(), original.BeginUpdate());
  // An ocean is one chronon ahead of its finished updates: 12 updates give 13.
  EXPECT_EQ(restored.Chronon(), 13);
}

TEST(SnapshotFileTest, SavedFileOpensWhole) {
  const std::string path = testing::TempDir() + "snapshot-saved.npz";
  const TSnapshot snapshot = CaptureSnapshot(OceanAfter(Sized(33), 3, 5), 3, true);
  SaveSnapshot(path, snapshot);
  // EXPECT, not ASSERT, so that a difference still lets the file be removed.
  EXPECT_EQ(OpenSnapshot(path), snapshot);
  std::filesystem::remove(path);
}

} // namespace
