// The menu bar by keyboard, one rule for every backend. Alt pressed and released alone, or F10,
// chooses the bar's first entry, and again leaves the bar; Alt with a letter chooses the entry
// that begins with it, opening its menu at the first item (a command on the bar is only chosen,
// so that a slip loses nothing); on the chosen bar a letter does the same, and in an open menu a
// letter chooses the next item beginning with it, again and again in turn. Left and Right move
// along the bar (an open menu follows), Up and Down open a menu and move in it, Enter and Space
// open a menu or perform the chosen command, Esc closes the open menu and then leaves the bar.
// While the bar is chosen it takes every key; a key held with Alt never types. Captions carry no
// mnemonic marks: the first letter serves.
#pragma once

#include "Keys.h"

#include <vector>

// What the keyboard needs to know of the menu: each entry's initial, case-folded (0 for none),
// whether it can be chosen (separators cannot), and the items of its menu.
struct TMenuEntry {
  char32_t Initial = 0;
  bool Selectable = true;
  std::vector<TMenuEntry> Items;
};

// The menu as shown: the chosen bar entry or -1, whether its menu is open, the chosen item in it
// or -1.
struct TMenuView {
  int Chosen = -1;
  bool Open = false;
  int Item = -1;
  bool operator==(const TMenuView&) const = default;
};

struct TMenuStep {
  bool Used = false; // the key goes no further
  TMenuView Next;
  // The command to perform after the menu has been left: a bar entry and its item, or -1 as the
  // item for the bar entry itself.
  bool Act = false;
  int ActEntry = -1;
  int ActItem = -1;
};

class TMenuKeyboard {
public:
  TMenuStep KeyDown(const std::vector<TMenuEntry>& bar, const TMenuView& now, const TKeyPress& key);
  TMenuStep KeyUp(const std::vector<TMenuEntry>& bar, const TMenuView& now, TShortCut code);

private:
  bool FAltAlone = false; // Alt is down and no other key came since
};

// A character folded for comparing initials: ASCII and Latin-1 capitals become small letters.
char32_t FoldCase(char32_t character);
// The first character of a UTF-8 text, folded; 0 for an empty text.
char32_t InitialOf(const char* utf8);
