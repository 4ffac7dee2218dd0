// A picture of one run: each population over the chronons in a panel of its own, fish in the
// board's blue and sharks in its red, each on its own scale; and beside them the phase portrait,
// fish against sharks, fading from old to recent with its start and end marked. A long run is
// drawn as a band from the least to the greatest count of each span of the envelope. Drawn
// without a display.
#pragma once

#include "CensusEnvelope.h"

#include <string>

constexpr int ChartWidth = 1200;
constexpr int ChartHeight = 600;

// The chart as the bytes of a PNG file; census must hold at least one row.
std::string ChartPng(const TCensusEnvelope& census, const std::string& title);
