/*
 * Builds a shortcut's readable text from the key in its low byte and the modifier bits above it.
 * Letters and digits name themselves, function keys are numbered from VK_F1, so that 121 gives
 * F10, and other keys come from a table.
 */
#include "ShortCutNames.h"

namespace {

struct TKeyName {
  TShortCut Code;
  const char* Name;
};

constexpr TKeyName KeyNames[] = {
    {8, "BkSp"},  {9, "Tab"},    {13, "Enter"}, {27, "Esc"},  {32, "Space"},
    {33, "PgUp"}, {34, "PgDn"},  {35, "End"},   {36, "Home"}, {37, "Left"},
    {38, "Up"},   {39, "Right"}, {40, "Down"},  {45, "Ins"},  {46, "Del"},
};

std::string KeyName(TShortCut code) {
  if (IsLetterOrDigit(code)) return std::string(1, char(code));
  // Appended rather than prefixed: GCC 12 warns of an overlapping copy in "F" + a temporary.
  if (code >= VK_F1 && code < VK_F1 + FunctionKeys)
    return std::string("F").append(std::to_string(code - VK_F1 + 1));
  for (const TKeyName& key : KeyNames)
    if (key.Code == code) return key.Name;
  return {};
}

} // namespace

bool IsLetterOrDigit(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

std::string ShortCutText(TShortCut shortCut) {
  const std::string name = KeyName(shortCut & KeyBits);
  // A key without a name yields an empty text even with modifiers set, never a bare "Ctrl+".
  if (name.empty()) return {};
  std::string modifiers;
  // The order is fixed: 0x6041 reads "Shift+Ctrl+A".
  if (shortCut & ShiftBit) modifiers += "Shift+";
  if (shortCut & CtrlBit) modifiers += "Ctrl+";
  if (shortCut & AltBit) modifiers += "Alt+";
  return modifiers + name;
}
