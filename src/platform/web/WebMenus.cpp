// The main menu as the page's own menu bar: titles that open their items, check marks and the
// shortcut names beside the items. The page performs a registered shortcut wherever the focus is,
// before the focused control sees the key.
#include "Menus.h"
#include "Page.h"
#include "ShortCutNames.h"
#include "WebElement.h"

namespace {

class TWebMenuItem : public TWebElement {
public:
  explicit TWebMenuItem(TMenuItem& item) : TWebElement(nerim_menu_item_create()), Item(item) {}

  void Dispatch(const TWebEvent& event) override {
    if (event.Kind == TWebEventKind::Click) Item.Click();
  }

private:
  TMenuItem& Item;
};

} // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FAction(new TWebMenuItem(*this)) {}

TMenuItem::~TMenuItem() { delete FAction; }

void TMenuItem::SetCaption(const std::string& caption) {
  FCaption = caption;
  ShowText();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  FShortCut = shortCut;
  if (shortCut) nerim_shortcut_register(shortCut);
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
  nerim_menu_add(FAction->Id(), item->FAction->Id());
}

void TMenuItem::Click() { FireEvent(OnClick, this); }

void TMenuItem::ShowText() {
  const std::string key = FParent && FShortCut ? ShortCutText(FShortCut) : std::string();
  nerim_menu_item_show(FAction->Id(), FCaption.c_str(), key.c_str(), FChecked);
}

void TMenuItem::ShowCheck() { ShowText(); }

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), FBar(new TWebElement("menubar")) {}

TMainMenu::~TMainMenu() { delete FBar; }

void TMainMenu::Add(TMenuItem* item) {
  FItems.push_back(item);
  nerim_menu_bar_add(FBar->Id(), item->Action()->Id());
}
