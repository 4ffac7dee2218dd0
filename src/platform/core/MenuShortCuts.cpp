// Finding the item a shortcut belongs to, the same whatever shows the menu.
#include "Menus.h"

namespace {

TMenuItem* FindIn(const std::vector<TMenuItem*>& items, TShortCut shortCut) {
  for (TMenuItem* item : items) {
    if (item->ShortCut() == shortCut) return item;
    if (TMenuItem* inner = FindIn(item->Items(), shortCut)) return inner;
  }
  return nullptr;
}

} // namespace

TMenuItem* TMainMenu::FindShortCut(TShortCut shortCut) const {
  return shortCut ? FindIn(FItems, shortCut) : nullptr;
}
