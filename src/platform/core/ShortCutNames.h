// The parts of a shortcut code and the names menus show for it ("F2", "Space", "Ctrl+A"): one
// reading for every backend.
#pragma once

#include "Menus.h"

#include <string>

constexpr TShortCut ShiftBit = 0x2000;
constexpr TShortCut CtrlBit = 0x4000;
constexpr TShortCut AltBit = 0x8000;
constexpr TShortCut KeyBits = 0x00FF;
constexpr TShortCut VK_F1 = 112;
constexpr int FunctionKeys = 24;

// Letters and digits are their own virtual-key codes.
bool IsLetterOrDigit(int code);

// Empty for a code without a name.
std::string ShortCutText(TShortCut shortCut);
