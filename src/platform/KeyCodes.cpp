/*
 * Packs a Qt key press into one number, with the virtual-key code in the low byte and modifier
 * flags above it, and turns such a number back into menu text. Both directions use the same table
 * and ranges, so an entry added to NamedKeys gains its code and its name together.
 */
#include "KeyCodes.h"

#include <QKeyEvent>

namespace {

constexpr TShortCut ShiftBit = 0x2000;
constexpr TShortCut CtrlBit = 0x4000;
constexpr TShortCut AltBit = 0x8000;
constexpr TShortCut KeyBits = 0x00FF;
constexpr TShortCut VK_F1 = 112;
constexpr int FunctionKeys = 24;

struct TNamedKey {
  int QtKey;
  TShortCut Code;
  const char* Name;
};

// Keys whose Qt code is not their virtual-key code. Letters and digits are the same in both.
constexpr TNamedKey NamedKeys[] = {
    {Qt::Key_Backspace, 8, "BkSp"}, {Qt::Key_Tab, 9, "Tab"},        {Qt::Key_Return, 13, "Enter"},
    {Qt::Key_Enter, 13, "Enter"},   {Qt::Key_Escape, 27, "Esc"},    {Qt::Key_Space, 32, "Space"},
    {Qt::Key_PageUp, 33, "PgUp"},   {Qt::Key_PageDown, 34, "PgDn"}, {Qt::Key_End, 35, "End"},
    {Qt::Key_Home, 36, "Home"},     {Qt::Key_Left, 37, "Left"},     {Qt::Key_Up, 38, "Up"},
    {Qt::Key_Right, 39, "Right"},   {Qt::Key_Down, 40, "Down"},     {Qt::Key_Insert, 45, "Ins"},
    {Qt::Key_Delete, 46, "Del"},
};

// Lower-case letters must stay out: 'p' is 112, the code of F1, and KeyName tests letters first.
bool IsLetterOrDigit(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

TShortCut VirtualKey(int qtKey) {
  if (IsLetterOrDigit(qtKey)) return TShortCut(qtKey);
  // Both ranges run without gaps, so the offset carries over: F5 gives 112 + 4 = 116.
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + FunctionKeys)
    return TShortCut(VK_F1 + (qtKey - Qt::Key_F1));
  for (const TNamedKey& key : NamedKeys)
    if (key.QtKey == qtKey) return key.Code;
  return 0;
}

QString KeyName(TShortCut code) {
  if (IsLetterOrDigit(code)) return QString(QChar(code));
  if (code >= VK_F1 && code < VK_F1 + FunctionKeys) return "F" + QString::number(code - VK_F1 + 1);
  for (const TNamedKey& key : NamedKeys)
    if (key.Code == code) return key.Name;
  return {};
}

} // namespace

TShortCut ShortCutOf(const QKeyEvent& event) {
  TShortCut code = VirtualKey(event.key());
  // Leaves before the modifiers are added, so Shift pressed alone gives 0 and not a bare 0x2000.
  if (code == 0) return 0;
  if (event.modifiers() & Qt::ShiftModifier) code |= ShiftBit;
  if (event.modifiers() & Qt::ControlModifier) code |= CtrlBit;
  if (event.modifiers() & Qt::AltModifier) code |= AltBit;
  return code;
}

QString ShortCutText(TShortCut shortCut) {
  // The mask strips the flags before the lookup: 0x6041 leaves 0x41, 'A', and the result is
  // "Shift+Ctrl+A".
  QString name = KeyName(shortCut & KeyBits);
  if (name.isEmpty()) return {};
  QString modifiers;
  if (shortCut & ShiftBit) modifiers += "Shift+";
  if (shortCut & CtrlBit) modifiers += "Ctrl+";
  if (shortCut & AltBit) modifiers += "Alt+";
  return modifiers + name;
}
