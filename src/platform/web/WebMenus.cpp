// The main menu as the page's own menu bar: titles that open their items, check marks and the
// shortcut names beside the items. The keyboard's choice is shown by the focus.
#include "Menus.h"
#include "Page.h"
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

void TMenuItem::ShowItem(TMenuItem* item) { nerim_menu_add(FAction->Id(), item->FAction->Id()); }

void TMenuItem::ShowText() {
  nerim_menu_item_show(FAction->Id(), FCaption.c_str(), ShortCutShown().c_str(), FChecked);
}

void TMenuItem::ShowCheck() { ShowText(); }

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), FBar(new TWebElement("menubar")) {}

TMainMenu::~TMainMenu() { delete FBar; }

void TMainMenu::ShowItem(TMenuItem* item) { nerim_menu_bar_add(FBar->Id(), item->Action()->Id()); }

TMenuView TMainMenu::Shown() const {
  int view[3];
  nerim_menu_shown(FBar->Id(), view);
  return {view[0], view[1] != 0, view[2]};
}

void TMainMenu::Show(const TMenuView& view) {
  nerim_menu_show(FBar->Id(), view.Chosen, view.Open, view.Item);
}
