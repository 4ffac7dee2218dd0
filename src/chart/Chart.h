// A picture of one start: each population over the chronons in a panel of its own, fish in the
// board's blue and sharks in its red, each on its own scale; and beside them the phase portrait,
// fish against sharks, fading from old to recent with its first and latest census marked. The
// populations are drawn as a band from the least to the greatest count in each pixel column, which
// for a short run is the plain curve. Drawn without a display, at any size; the axes follow what
// is shown.
#pragma once

#include "CensusEnvelope.h"

#include <cstdint>
#include <string>

// nerim-batch's picture.
constexpr int ChartWidth = 1200;
constexpr int ChartHeight = 600;

struct TChartText {
  std::string Title;     // the line above the populations: which start this is
  std::string LastLabel; // beside the latest census in the phase portrait
};

// Draws into width x height pixels, row after row, each 0xFFRRGGBB; census must hold at least one
// row.
void DrawChart(const TCensusEnvelope& census, const TChartText& text, std::uint32_t* pixels,
               int width, int height);

// nerim-batch's chart as the bytes of a PNG file, the latest census marked as the end.
std::string ChartPng(const TCensusEnvelope& census, const std::string& title);
