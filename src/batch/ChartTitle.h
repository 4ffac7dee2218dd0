// The title of a run's chart: the seed and the settings that made the curves.
#pragma once

#include "RunChronons.h"

#include <string>

// An ocean of the window's side leaves its size out, so that a chart of one stays as it always was.
std::string ChartTitle(const TRunRequest& request);
