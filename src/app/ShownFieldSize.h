// The sizes of ocean the window shows: nerim-batch's sizes, as far as every cell keeps at least one
// pixel of the board panel at the window's fixed height. The command line and the page's address
// read a size by this one rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The board panel fills the window's client height.
constexpr int BoardPanelHeight = 550;

// The side of the largest ocean the board shows.
std::int32_t LargestShownFieldSize();

enum class TSizeFault {
  None,
  NotASize, // no whole number, or one below the smallest size
  TooLarge, // more cells across than the board can show, nerim-batch's largest included
};

struct TSizeReading {
  std::int32_t Size; // when there is no fault
  TSizeFault Fault;
};

// Plain decimal digits; a negative number is below the range.
TSizeReading ReadShownFieldSize(std::string_view text);

// "eine ganze Zahl von 1 bis 520", to follow "braucht".
std::string ShownFieldSizeRange();
// "das Spielfeld zeigt höchstens 520 × 520 Felder".
std::string LargestShownFieldSizeText();
