// Reading the counters off a screenshot. The program draws a caption with the platform's label;
// so does the reader, on Qt's offscreen platform, for candidate texts, until one drawing matches
// the screenshot pixel for pixel. The digits are settled one at a time from the left.
#pragma once

#include "WindowParts.h"

#include <optional>
#include <string>

// Where the counter labels lie in the control column.
constexpr int ChrononLabelTop = 16;
constexpr int FishLabelTop = 64;
constexpr int SharkLabelTop = 88;

// The number behind the name in the counter label at labelTop, if the label shows exactly the
// name, one blank and a number.
std::optional<int> ReadCounter(const TScreenshot& shot, int clientTop, int labelTop,
                               const std::string& name);
