#include "ShownFieldSize.h"

#include "BoardGeometry.h"
#include "ModelSettings.h"

#include <algorithm>
#include <charconv>

double DeviceScaleShowing(std::int32_t fieldSize) {
  const std::int32_t cell = CellSizeForPanelHeight(BoardPanelHeight, fieldSize);
  // A line takes at least one device pixel of its cell's period.
  return (cell >= SmallestLinedCellSize ? 2.0 : 1.0) / cell;
}

std::int32_t LargestShownFieldSize(double deviceScale) {
  const std::int32_t largest =
      std::min(SizeParameter.Max, LargestFieldSizeForPanelHeight(BoardPanelHeight));
  // Framed cells need more room than the unframed ones just below them: the first size the
  // screen cannot show ends the range.
  for (std::int32_t side = SizeParameter.Min; side <= largest; ++side)
    if (DeviceScaleShowing(side) > deviceScale) return side - 1;
  return largest;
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

std::string LargestShownFieldSizeText(double deviceScale) {
  const std::int32_t side = LargestShownFieldSize(deviceScale);
  const std::string largest = std::to_string(side);
  return std::string(side < LargestShownFieldSize() ? "auf diesem Bildschirm zeigt das Spielfeld"
                                                    : "das Spielfeld zeigt") +
         " höchstens " + largest + " × " + largest + " Felder";
}
