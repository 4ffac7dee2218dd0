#include "ShortCutFilter.h"

#include "FormWindow.h"
#include "Forms.h"
#include "KeyCodes.h"
#include "Menus.h"
#include "PictureWindow.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Qt hands a key to the window object first and then to the focused widget; the widget's turn
// is the one that counts. A modal box or an open popup menu keeps its keys.
TMainMenu* MenuReceiving(QObject* receiver) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget || QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return nullptr;
  if (auto* window = dynamic_cast<TFormWindow*>(widget->window())) return window->Form().Menu();
  // A picture window has no menu; whoever clicked into it still means its owning form's commands.
  const TPictureWindow* picture = TPictureWindow::Of(widget->window());
  auto* form = picture ? dynamic_cast<TForm*>(picture->Owner()) : nullptr;
  return form ? form->Menu() : nullptr;
}

} // namespace

bool TShortCutFilter::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  TMainMenu* menu = MenuReceiving(receiver);
  if (!menu) return false;
  TMenuItem* item = menu->FindShortCut(ShortCutOf(static_cast<QKeyEvent&>(*event)));
  if (!item) return false;
  item->Click();
  return true;
}
