// What a person would find wrong with the companion's chart as drawn at a size: a text cut off at
// the picture's edge, lying on a plot or on another text, plots lying on each other or without
// room to show something. One rule for the desktop's test and the page's (chart_layout_check).
#pragma once

#include "Chart.h"

#include <cstdint>
#include <string>
#include <vector>

bool Overlap(const TChartBox& a, const TChartBox& b);
std::string Describe(const TChartLabel& label); // its text and where it lies

std::vector<std::string> ChartLayoutFaults(const TChartParts& parts, int width, int height,
                                           double scale);

// A census that oscillates as a run does, over as many chronons as asked; made once for each.
const TCensusEnvelope& OscillatingHistory(std::int32_t chronons);
