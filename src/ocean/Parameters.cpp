/*
 * Gives the process-wide settings and run flags their starting values. Defaults is constexpr, so a
 * global initialised from it is set before any dynamic initializer runs.
 */
#include "Parameters.h"

#include "ModelSettings.h"

namespace {
constexpr TModelSettings Defaults;
} // namespace

std::uint8_t FieldSize = 72;
std::int32_t Delay = 0;
std::int32_t CellSize = 9;
bool Variant2 = Defaults.Variant2;
std::int32_t FishPercent = Defaults.FishShare;
std::int32_t SharkPercent = Defaults.SharkShare;
std::int32_t FishBreed = Defaults.FishBreed;
std::int32_t SharkBreed = Defaults.SharkBreed;
std::uint8_t SharkStarve = Defaults.Starve;
std::int32_t StepWidth = 1;
bool Stopped = true;
bool GridLines = false;
bool DrawFrame = false;
