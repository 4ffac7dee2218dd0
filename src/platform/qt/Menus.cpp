#include "Menus.h"

#include "QtBridge.h"
#include "ShortCutNames.h"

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

void TMenuItem::SetCaption(const std::string& caption) {
  FCaption = caption;
  FAction->setSeparator(caption == "-");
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
  if (!FMenu) {
    FMenu = new QMenu;
    FAction->setMenu(FMenu);
  }
  item->FParent = this;
  item->ShowText();
  FItems.push_back(item);
  FMenu->addAction(item->FAction);
}

void TMenuItem::Click() { FireEvent(OnClick, this); }

// A separator with a text draws the text beside its line.
void TMenuItem::ShowText() {
  if (FAction->isSeparator()) {
    FAction->setText({});
    return;
  }
  QString text = ToQString(FCaption);
  if (FParent && FShortCut) text += '\t' + ToQString(ShortCutText(FShortCut));
  FAction->setText(text);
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

void TMainMenu::Add(TMenuItem* item) {
  FItems.push_back(item);
  FBar->addAction(item->Action());
}
