// What the menu's items hold and do, and finding the item a shortcut belongs to, the same whatever
// shows the menu.
#include "Menus.h"

#include "ShortCutNames.h"

namespace {

std::vector<TMenuEntry> ShapeOf(const std::vector<TMenuItem*>& items) {
  std::vector<TMenuEntry> shape;
  for (const TMenuItem* item : items)
    shape.push_back(
        {InitialOf(item->Caption().c_str()), item->Caption() != "-", ShapeOf(item->Items())});
  return shape;
}

void CollectShortCuts(const std::vector<TMenuItem*>& items, std::vector<TShortCut>& keys) {
  for (const TMenuItem* item : items) {
    if (item->ShortCut()) keys.push_back(item->ShortCut());
    CollectShortCuts(item->Items(), keys);
  }
}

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

void TMenuItem::SetCaption(const std::string& caption) {
  FCaption = caption;
  ShowText();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  FShortCut = shortCut;
  ShowText();
}

void TMenuItem::SetChecked(bool checked) {
  FChecked = checked;
  ShowCheck();
}

void TMenuItem::Add(TMenuItem* item) {
  item->FParent = this;
  item->ShowText();
  FItems.push_back(item);
  ShowItem(item);
}

void TMenuItem::Click() { FireEvent(OnClick, this); }

// Only submenu items show their shortcut's name.
std::string TMenuItem::ShortCutShown() const {
  return FParent && FShortCut ? ShortCutText(FShortCut) : std::string();
}

void TMainMenu::Add(TMenuItem* item) {
  FItems.push_back(item);
  ShowItem(item);
}

std::vector<TMenuEntry> TMainMenu::Shape() const { return ShapeOf(FItems); }

bool TMainMenu::KeyDown(const TKeyPress& key) {
  const TMenuView now = Shown();
  return Perform(FKeyboard.KeyDown(Shape(), now, key), now);
}

bool TMainMenu::KeyUp(TShortCut code) {
  const TMenuView now = Shown();
  return Perform(FKeyboard.KeyUp(Shape(), now, code), now);
}

// The menu is left before the command runs, so that a command that opens a box finds the focus
// back where it was.
bool TMainMenu::Perform(const TMenuStep& step, const TMenuView& now) {
  if (!(step.Next == now)) Show(step.Next);
  if (step.Act) {
    TMenuItem* entry = FItems[std::size_t(step.ActEntry)];
    (step.ActItem < 0 ? entry : entry->Items()[std::size_t(step.ActItem)])->Click();
  }
  return step.Used;
}

std::vector<TShortCut> TMainMenu::KeysTaken() const {
  std::vector<TShortCut> keys{VK_F10};
  CollectShortCuts(FItems, keys);
  return keys;
}
