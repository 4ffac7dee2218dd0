#include "MenuKeyboard.h"

#include <cstddef>

namespace {

constexpr TShortCut ModifierBits = ShiftBit | CtrlBit | AltBit;

bool IsLetter(char32_t folded) {
  return (folded >= U'a' && folded <= U'z') || (folded >= 0xDF && folded <= 0xFF && folded != 0xF7);
}

// The letter a key stands for: its virtual-key code for A to Z, which it keeps with Alt held,
// else the letter it types.
char32_t LetterOf(const TKeyPress& key) {
  const int code = key.Code & KeyBits;
  if (code >= 'A' && code <= 'Z') return char32_t(code - 'A' + 'a');
  const char32_t text = FoldCase(key.Text);
  return IsLetter(text) ? text : 0;
}

// The next entry that can be chosen after from in the direction, cycling, whose initial is the
// letter (any initial for 0); -1 if none. From -1 the search begins at the first or last entry.
int NextEntry(const std::vector<TMenuEntry>& entries, int from, int direction, char32_t letter) {
  const int count = int(entries.size());
  if (from < 0) from = direction > 0 ? -1 : count;
  for (int k = 1; k <= count; ++k) {
    const int i = ((from + direction * k) % count + count) % count;
    if (entries[std::size_t(i)].Selectable &&
        (letter == 0 || entries[std::size_t(i)].Initial == letter))
      return i;
  }
  return -1;
}

// An entry with a menu opens at its first item; a command on the bar is only chosen.
TMenuView Choose(const std::vector<TMenuEntry>& bar, int entry) {
  if (entry < 0) return {};
  const std::vector<TMenuEntry>& items = bar[std::size_t(entry)].Items;
  if (items.empty()) return {entry, false, -1};
  return {entry, true, NextEntry(items, -1, +1, 0)};
}

TMenuStep Leave(int entry, int item) { return {true, {}, true, entry, item}; }

// The bar is chosen, no menu is open.
TMenuStep OnBar(const std::vector<TMenuEntry>& bar, const TMenuView& now, const TKeyPress& key) {
  TMenuStep step{true, now};
  const bool hasMenu = !bar[std::size_t(now.Chosen)].Items.empty();
  switch (key.Code) {
  case VK_LEFT:
  case VK_RIGHT:
    step.Next = {NextEntry(bar, now.Chosen, key.Code == VK_RIGHT ? 1 : -1, 0), false, -1};
    return step;
  case VK_UP:
  case VK_DOWN:
    if (hasMenu) step.Next = Choose(bar, now.Chosen);
    return step;
  case VK_RETURN:
  case VK_SPACE:
    return hasMenu ? TMenuStep{true, Choose(bar, now.Chosen)} : Leave(now.Chosen, -1);
  case VK_ESCAPE:
    step.Next = {};
    return step;
  }
  if (const char32_t letter = LetterOf(key); letter && !(key.Code & (CtrlBit | AltBit)))
    if (const int entry = NextEntry(bar, now.Chosen, 1, letter); entry >= 0)
      step.Next = Choose(bar, entry);
  return step;
}

// The chosen entry's menu is open.
TMenuStep InMenu(const std::vector<TMenuEntry>& bar, const TMenuView& now, const TKeyPress& key) {
  TMenuStep step{true, now};
  const std::vector<TMenuEntry>& items = bar[std::size_t(now.Chosen)].Items;
  switch (key.Code) {
  case VK_UP:
  case VK_DOWN:
    step.Next.Item = NextEntry(items, now.Item, key.Code == VK_DOWN ? 1 : -1, 0);
    return step;
  case VK_LEFT:
  case VK_RIGHT:
    step.Next = Choose(bar, NextEntry(bar, now.Chosen, key.Code == VK_RIGHT ? 1 : -1, 0));
    return step;
  case VK_RETURN:
  case VK_SPACE:
    return now.Item >= 0 ? Leave(now.Chosen, now.Item) : step;
  case VK_ESCAPE:
    step.Next = {now.Chosen, false, -1};
    return step;
  }
  if (const char32_t letter = LetterOf(key); letter && !(key.Code & (CtrlBit | AltBit)))
    if (const int item = NextEntry(items, now.Item, 1, letter); item >= 0) step.Next.Item = item;
  return step;
}

// Alt with a key: the entry of its letter, or nothing; either way the key types nothing.
TMenuStep WithAlt(const std::vector<TMenuEntry>& bar, const TMenuView& now, const TKeyPress& key) {
  TMenuStep step{now.Chosen >= 0 || key.Text != 0 || IsLetterOrDigit(key.Code & KeyBits), now};
  const char32_t letter = LetterOf(key);
  if (!letter || (key.Code & ModifierBits) != AltBit) return step;
  const int entry = NextEntry(bar, -1, 1, letter);
  if (entry < 0) return step;
  return {true, Choose(bar, entry)};
}

// The first entry is chosen, or the chosen bar is left.
TMenuStep Toggle(const std::vector<TMenuEntry>& bar, const TMenuView& now) {
  return {true, now.Chosen < 0 ? TMenuView{NextEntry(bar, -1, 1, 0), false, -1} : TMenuView{}};
}

} // namespace

TMenuStep TMenuKeyboard::KeyDown(const std::vector<TMenuEntry>& bar, const TMenuView& now,
                                 const TKeyPress& key) {
  const bool altAlone = (key.Code & KeyBits) == VK_MENU;
  FAltAlone = altAlone;
  if (bar.empty()) return {false, now};
  // Alt itself is kept from the focused control, which has no use for it.
  if (altAlone) return {true, now};
  if (key.Code == VK_F10) return Toggle(bar, now);
  if ((key.Code & AltBit) && !(key.Code & CtrlBit)) return WithAlt(bar, now, key);
  if (now.Chosen < 0) return {false, now};
  return now.Open ? InMenu(bar, now, key) : OnBar(bar, now, key);
}

TMenuStep TMenuKeyboard::KeyUp(const std::vector<TMenuEntry>& bar, const TMenuView& now,
                               TShortCut code) {
  if ((code & KeyBits) != VK_MENU || bar.empty()) return {false, now};
  const bool alone = FAltAlone;
  FAltAlone = false;
  return alone ? Toggle(bar, now) : TMenuStep{true, now};
}

char32_t FoldCase(char32_t character) {
  if ((character >= U'A' && character <= U'Z') ||
      (character >= 0xC0 && character <= 0xDE && character != 0xD7))
    return character + 0x20;
  return character;
}

char32_t InitialOf(const char* utf8) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
  if (!bytes || !bytes[0]) return 0;
  if (bytes[0] < 0x80) return FoldCase(bytes[0]);
  if ((bytes[0] & 0xE0) == 0xC0 && (bytes[1] & 0xC0) == 0x80)
    return FoldCase(char32_t(bytes[0] & 0x1F) << 6 | (bytes[1] & 0x3F));
  return 0; // beyond Latin-1 no letter is chosen by its key
}
