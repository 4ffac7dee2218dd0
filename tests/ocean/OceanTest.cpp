/*
 * Puts creatures into the ocean by hand, then runs it through NextChronon directly or through
 * BeginUpdate and Advance.
 */
#include "OceanTest.h"

void TOceanTest::PutFish(int i, int j, int counter) {
  // Stored modulo 256: a counter of 256 becomes 0, which leaves the cell without a fish.
  Ocean.Cells[i][j].FishOld = static_cast<std::uint8_t>(counter);
}

void TOceanTest::PutShark(int i, int j, int counter, std::int32_t hunger) {
  Ocean.Cells[i][j].SharkOld = static_cast<std::uint8_t>(counter);
  Ocean.Hunger[i][j] = hunger;
}

void TOceanTest::FillWithFish(int counter) {
  // Interior cells run from 1 to FieldSize, so the halo stays untouched.
  for (int i = 1; i <= Ocean.FieldSize(); ++i) {
    for (int j = 1; j <= Ocean.FieldSize(); ++j) PutFish(i, j, counter);
  }
}

void TOceanTest::FillWithSharks(int counter, std::int32_t hunger) {
  for (int i = 1; i <= Ocean.FieldSize(); ++i) {
    for (int j = 1; j <= Ocean.FieldSize(); ++j) PutShark(i, j, counter, hunger);
  }
}

void TOceanTest::RunChronon(bool variant2) {
  CopyOldIntoNew(Ocean);
  Ocean.Settings.Variant2 = variant2;
  Ocean.NextChronon();
}

void TOceanTest::BoardUpdate(bool step, bool variant2) {
  Ocean.BeginUpdate();
  // BeginUpdate still sees the previous value; the new one stays set even without a step.
  Ocean.Settings.Variant2 = variant2;
  if (step) Ocean.Advance();
}

void TScriptedOceanTest::TearDown() { EXPECT_EQ(Draws.Unused(), 0u) << "scripted draws left over"; }
