// The reading of the settings fields, apart from the window so that it can be checked on any text:
// the six lenient fields fall back to their defaults below their lower bounds and never fail, the
// delay is read strictly.
#pragma once

#include "ModelSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TSettingsTexts {
  std::string FishPercent, SharkPercent, FishBreed, SharkBreed, SharkStarve, StepWidth;
};

// What the fields hold: the model's settings (but the game variant, a check box) and the drawing
// interval.
struct TSettings {
  TModelSettings Model;
  std::int32_t StepWidth;
};

// The leading number of a text, 0 when there is none.
std::int32_t EditValue(std::string_view text);

TSettings SettingsFromTexts(const TSettingsTexts& texts);

// A complete integer, capped at the longest delay; any other text raises EConvertError.
std::int32_t DelayFromText(std::string_view text);
