// Keys as the class library codes them: a shortcut is the key's virtual-key code in the low byte
// plus 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt. Every backend turns its own key
// events into these, and every rule about keys is written in them.
#pragma once

#include <cstdint>

using TShortCut = std::uint16_t;

constexpr TShortCut ShiftBit = 0x2000;
constexpr TShortCut CtrlBit = 0x4000;
constexpr TShortCut AltBit = 0x8000;
constexpr TShortCut KeyBits = 0x00FF;

constexpr TShortCut VK_TAB = 9;
constexpr TShortCut VK_RETURN = 13;
constexpr TShortCut VK_MENU = 18; // Alt itself
constexpr TShortCut VK_ESCAPE = 27;
constexpr TShortCut VK_SPACE = 32;
constexpr TShortCut VK_LEFT = 37;
constexpr TShortCut VK_UP = 38;
constexpr TShortCut VK_RIGHT = 39;
constexpr TShortCut VK_DOWN = 40;
constexpr TShortCut VK_NUMPAD0 = 96; // the number pad's digits follow it
constexpr TShortCut VK_F1 = 112;
constexpr TShortCut VK_F2 = 113;
constexpr TShortCut VK_F3 = 114;
constexpr TShortCut VK_F4 = 115;
constexpr TShortCut VK_F10 = 121;
constexpr int FunctionKeys = 24;

// A key pressed: its code with the modifiers held (the key part 0 for a key without a virtual-key
// code, such as a letter with an accent), and the character it types without Alt and Ctrl, 0 if
// none.
struct TKeyPress {
  TShortCut Code = 0;
  char32_t Text = 0;
};

// Letters and digits are their own virtual-key codes.
bool IsLetterOrDigit(int code);
