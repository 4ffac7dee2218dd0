#include "KeyCodes.h"

#include <QKeyEvent>

namespace {

struct TNamedKey {
  int QtKey;
  TShortCut Code;
};

// Keys whose Qt code is not their virtual-key code. Letters and digits are the same in both.
constexpr TNamedKey NamedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Alt, VK_MENU}, {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},  {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
};

TShortCut VirtualKey(int qtKey) {
  if (IsLetterOrDigit(qtKey)) return TShortCut(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + FunctionKeys)
    return TShortCut(VK_F1 + (qtKey - Qt::Key_F1));
  for (const TNamedKey& key : NamedKeys)
    if (key.QtKey == qtKey) return key.Code;
  return 0;
}

} // namespace

// Qt gives no text, or a control character, with Ctrl; and with Alt some keyboards none either.
TKeyPress KeyPressOf(const QKeyEvent& event) {
  TShortCut code = VirtualKey(event.key());
  if (event.modifiers() & Qt::ShiftModifier) code |= ShiftBit;
  if (event.modifiers() & Qt::ControlModifier) code |= CtrlBit;
  if (event.modifiers() & Qt::AltModifier) code |= AltBit;
  const QString text = event.text();
  const bool typed = text.size() == 1 && text.front().isPrint();
  return {code, typed ? char32_t(text.front().unicode()) : 0};
}
