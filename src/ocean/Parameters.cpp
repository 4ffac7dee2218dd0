#include "Parameters.h"

std::uint8_t FieldSize = 72;
std::int32_t Delay = 0;
std::int32_t CellSize = 9;
bool Variant2 = false;
std::int32_t FishPercent = 50;
std::int32_t SharkPercent = 3;
std::int32_t FishBreed = 6;
std::int32_t SharkBreed = 12;
std::uint8_t SharkStarve = 3;
std::int32_t StepWidth = 1;
bool Stopped = true;
bool GridLines = false;
bool DrawFrame = false;
