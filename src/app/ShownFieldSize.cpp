#include "ShownFieldSize.h"

#include "BoardGeometry.h"
#include "ModelSettings.h"

#include <algorithm>
#include <charconv>

std::int32_t LargestShownFieldSize() {
  return std::min(SizeParameter.Max, LargestFieldSizeForPanelHeight(BoardPanelHeight));
}

TSizeReading ReadShownFieldSize(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
      digits.size() != text.size())
    return {0, TSizeFault::NotASize};
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Too many digits for any number is too many cells.
  if (error != std::errc() || end != text.data() + text.size()) return {0, TSizeFault::TooLarge};
  if (value < SizeParameter.Min) return {0, TSizeFault::NotASize};
  if (value > LargestShownFieldSize()) return {0, TSizeFault::TooLarge};
  return {std::int32_t(value), TSizeFault::None};
}

std::string ShownFieldSizeRange() {
  return "eine ganze Zahl von " + std::to_string(SizeParameter.Min) + " bis " +
         std::to_string(LargestShownFieldSize());
}

std::string LargestShownFieldSizeText() {
  const std::string largest = std::to_string(LargestShownFieldSize());
  return "das Spielfeld zeigt höchstens " + largest + " × " + largest + " Felder";
}
