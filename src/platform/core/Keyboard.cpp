// Where a key goes before the focused control sees it, the same for every backend.
#include "Forms.h"
#include "Guard.h"
#include "Menus.h"
#include "PictureWindow.h"

#include <algorithm>

// First the menu bar by keyboard, in the form's own window; then Esc closes a picture window,
// not the program of the form it belongs to; then the form's shortcuts act, in a picture window
// too, whoever clicked into it still means its form's commands; last a picture window's own keys.
bool TForm::KeyDown(const TKeyPress& key, TPictureWindow* picture) {
  if (!picture && FMenu && FMenu->KeyDown(key)) return true;
  if (picture && key.Code == VK_ESCAPE) {
    picture->Close();
    return true;
  }
  if (TMenuItem* item = FMenu ? FMenu->FindShortCut(key.Code) : nullptr) {
    item->Click();
    return true;
  }
  if (!picture || !picture->TakesKey(key.Code)) return false;
  picture->KeyDown(key.Code);
  return true;
}

bool TForm::KeyUp(TShortCut code, TPictureWindow* picture) {
  return !picture && FMenu && FMenu->KeyUp(code);
}

bool TPictureWindow::TakesKey(TShortCut key) const {
  return std::find(FKeys.begin(), FKeys.end(), key) != FKeys.end();
}

void TPictureWindow::KeyDown(TShortCut key) {
  if (OnKey) CallGuarded([&] { OnKey(this, key); });
}
