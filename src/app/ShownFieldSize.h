// The sizes of ocean the window shows: nerim-batch's sizes, as far as every cell keeps at least one
// pixel of the board panel at the window's fixed height. The command line and the page's address
// read a size by this one rule. A screen that shows the window smaller than one device pixel to
// each of its own (a page fitted to a phone) shows fewer: every cell must keep a device pixel, or
// rows and columns of the ocean would drop out of the picture unseen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The board panel fills the window's client height.
constexpr int BoardPanelHeight = 550;

// The fewest device pixels to each of the window's pixels at which every cell of an ocean of this
// side keeps one of its own: a framed cell keeps one beside its line.
double DeviceScaleShowing(std::int32_t fieldSize);

// The side of the largest ocean the board shows at this many device pixels to each of the
// window's, and of every smaller one.
std::int32_t LargestShownFieldSize(double deviceScale = 1);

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
// "das Spielfeld zeigt höchstens 520 × 520 Felder"; where the screen shows fewer, "auf diesem
// Bildschirm zeigt das Spielfeld höchstens 260 × 260 Felder".
std::string LargestShownFieldSizeText(double deviceScale = 1);
