// The simulation's settings and run flags: process-wide globals with their initial values. The
// settings fields write them, the model and the board read each at the moment it is used.
#pragma once

#include <cstdint>

extern std::uint8_t FieldSize; // side of the ocean; the 75-wide store allows at most 73
extern std::int32_t Delay;     // the run loop sleeps Delay * Delay ms per pass when above 0
extern std::int32_t CellSize;  // side of one board cell in pixels
extern bool Variant2;          // taken from the "Spielvariante 2" box at the start of a chronon
extern std::int32_t FishPercent;
extern std::int32_t SharkPercent;
extern std::int32_t FishBreed;
extern std::int32_t SharkBreed;
extern std::uint8_t SharkStarve;
extern std::int32_t StepWidth; // only every StepWidth-th chronon is painted
extern bool Stopped;           // no run loop is wanted
extern bool GridLines;
extern bool DrawFrame; // the current board update paints
