#include "SettingsRule.h"

#include "SysUtils.h"

#include <algorithm>

namespace {

std::int32_t AtLeast(std::int32_t value, std::int32_t lowerBound, std::int32_t fallback) {
  return value < lowerBound ? fallback : value;
}

// The fasting time keeps only its low eight bits, and 0 there would starve every shark at once.
std::uint8_t FastingTime(std::int32_t value) {
  const auto lowByte = static_cast<std::uint8_t>(value);
  return lowByte == 0 ? 3 : lowByte;
}

// The run loop serves nothing while it sleeps: at 20 a pass already waits 400 ms.
constexpr std::int32_t LongestDelay = 20;

} // namespace

std::int32_t EditValue(std::string_view text) { return ReadNumber(text).Value; }

TSettings SettingsFromTexts(const TSettingsTexts& texts) {
  return {
      AtLeast(EditValue(texts.FishPercent), 1, 50), AtLeast(EditValue(texts.SharkPercent), 1, 3),
      AtLeast(EditValue(texts.FishBreed), 2, 6),    AtLeast(EditValue(texts.SharkBreed), 2, 12),
      FastingTime(EditValue(texts.SharkStarve)),    AtLeast(EditValue(texts.StepWidth), 1, 1)};
}

std::int32_t DelayFromText(std::string_view text) { return std::min(StrToInt(text), LongestDelay); }
