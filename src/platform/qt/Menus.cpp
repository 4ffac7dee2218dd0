#include "Menus.h"

#include "QtBridge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Shortcuts are deliberately not given to Qt: the application's key filter performs them before
// the focused control sees the key, which Qt's own shortcuts would not do for every key.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FAction(new QAction) {
  QObject::connect(FAction, &QAction::triggered, [this] {
    ShowCheck(); // Qt has just toggled a checkable action; the mark is the program's
    Click();
  });
}

TMenuItem::~TMenuItem() {
  delete FAction;
  delete FMenu;
}

void TMenuItem::ShowItem(TMenuItem* item) {
  if (!FMenu) {
    FMenu = new QMenu;
    FAction->setMenu(FMenu);
  }
  FMenu->addAction(item->FAction);
}

// A separator with a text would draw the text beside its line.
void TMenuItem::ShowText() {
  FAction->setSeparator(FCaption == "-");
  if (FAction->isSeparator()) {
    FAction->setText({});
    return;
  }
  const std::string key = ShortCutShown();
  FAction->setText(ToQString(key.empty() ? FCaption : FCaption + '\t' + key));
}

// Only a ticked item is checkable, so that an unticked one shows no empty box.
void TMenuItem::ShowCheck() {
  FAction->setCheckable(FChecked);
  FAction->setChecked(FChecked);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), FBar(new QMenuBar) {
  ForgetOnDestroy(FBar);
}

TMainMenu::~TMainMenu() { delete FBar; }

void TMainMenu::ShowItem(TMenuItem* item) { FBar->addAction(item->Action()); }
