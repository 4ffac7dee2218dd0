// Settings that nerim-batch takes, but says something about: breeding times above 255, which the
// window's 8-bit counters never reach (the run computes what the window computes with them).
#pragma once

#include "ModelSettings.h"
#include "Sweep.h"

#include <string>
#include <vector>

// One line each, without the program's name.
std::vector<std::string> RunWarnings(const TModelSettings& model);
std::vector<std::string> SweepWarnings(const TSweepOptions& options);
