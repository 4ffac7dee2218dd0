#include "SettingsRule.h"

#include "SysUtils.h"

#include <algorithm>

namespace {

std::int32_t FieldValue(std::int32_t TModelSettings::*member, std::string_view text) {
  return ModelParameter(member).OrDefault(EditValue(text));
}

// The fasting time keeps only its low eight bits, and 0 there would starve every shark at once.
std::int32_t FastingTime(std::string_view text) {
  const auto lowByte = static_cast<std::uint8_t>(EditValue(text));
  return ModelParameter(&TModelSettings::SharkStarve).OrDefault(lowByte);
}

constexpr std::int32_t LowestStepWidth = 1;

// The run loop serves nothing while it sleeps: at 20 a pass already waits 400 ms.
constexpr std::int32_t LongestDelay = 20;

} // namespace

std::int32_t EditValue(std::string_view text) { return ReadNumber(text).Value; }

TSettings SettingsFromTexts(const TSettingsTexts& texts) {
  TSettings settings{};
  settings.Model.FishPercent = FieldValue(&TModelSettings::FishPercent, texts.FishPercent);
  settings.Model.SharkPercent = FieldValue(&TModelSettings::SharkPercent, texts.SharkPercent);
  settings.Model.FishBreed = FieldValue(&TModelSettings::FishBreed, texts.FishBreed);
  settings.Model.SharkBreed = FieldValue(&TModelSettings::SharkBreed, texts.SharkBreed);
  settings.Model.SharkStarve = FastingTime(texts.SharkStarve);
  const std::int32_t stepWidth = EditValue(texts.StepWidth);
  settings.StepWidth = stepWidth < LowestStepWidth ? LowestStepWidth : stepWidth;
  return settings;
}

std::int32_t DelayFromText(std::string_view text) { return std::min(StrToInt(text), LongestDelay); }
