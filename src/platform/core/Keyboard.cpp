// Where a key goes before the focused control sees it, the same for every backend.
#include "Forms.h"
#include "Menus.h"
#include "PictureWindow.h"

// First the menu bar by keyboard, in the form's own window; then Esc closes a picture window,
// not the program of the form it belongs to; then the form's shortcuts act, in a picture window
// too, whoever clicked into it still means its form's commands.
bool TForm::KeyDown(const TKeyPress& key, TPictureWindow* picture) {
  if (!picture && FMenu && FMenu->KeyDown(key)) return true;
  if (picture && key.Code == VK_ESCAPE) {
    picture->Hide();
    FireEvent(picture->OnHide, picture);
    return true;
  }
  TMenuItem* item = FMenu ? FMenu->FindShortCut(key.Code) : nullptr;
  if (!item) return false;
  item->Click();
  return true;
}

bool TForm::KeyUp(TShortCut code, TPictureWindow* picture) {
  return !picture && FMenu && FMenu->KeyUp(code);
}
