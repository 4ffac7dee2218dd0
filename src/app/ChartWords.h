// The chart's words in the window: German, with German digit grouping (1.000.000).
#pragma once

#include "Chart.h"

extern const TChartWords GermanChartWords;
