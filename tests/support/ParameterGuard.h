// Saves every global simulation parameter and run flag, and puts them back when it goes out of
// scope, so that no test leaks its settings into the next one.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>

class TParameterGuard {
public:
  TParameterGuard();
  ~TParameterGuard();
  // Restoring twice would undo changes made after the first restore.
  TParameterGuard(const TParameterGuard&) = delete;
  TParameterGuard& operator=(const TParameterGuard&) = delete;

private:
  std::uint8_t FieldSize;
  std::int32_t Delay;
  std::int32_t CellSize;
  bool Variant2;
  std::int32_t FishPercent;
  std::int32_t SharkPercent;
  std::int32_t FishBreed;
  std::int32_t SharkBreed;
  std::uint8_t SharkStarve;
  std::int32_t StepWidth;
  bool Stopped;
  bool GridLines;
  bool DrawFrame;
};

// Base fixture for every test that touches a global parameter.
class TParameterTest : public testing::Test {
private:
  TParameterGuard Guard;
};
