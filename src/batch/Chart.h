// A picture of one run: both populations over the chronons, fish in the board's blue and sharks
// in its red, and beside it the phase portrait, fish against sharks. Drawn without a display.
#pragma once

#include "RunChronons.h"

#include <span>
#include <string>

constexpr int ChartWidth = 1200;
constexpr int ChartHeight = 480;

// The chart as the bytes of a PNG file; rows must not be empty.
std::string ChartPng(std::span<const TCensusRow> rows, const std::string& title);
