#include "ShortCutFilter.h"

#include "FormWindow.h"
#include "Forms.h"
#include "KeyCodes.h"
#include "MenuKeys.h"
#include "Menus.h"
#include "PictureWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace {

// Qt hands a key to the window object first and then to the focused widget; the widget's turn
// is the one that counts. A modal box, an open popup menu and the menu bar chosen by keyboard keep
// their keys.
TMainMenu* MenuReceiving(QWidget* widget) {
  if (!widget || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
      qobject_cast<QMenuBar*>(widget))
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
  auto* widget = qobject_cast<QWidget*>(receiver);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (widget && HandleMenuKey(widget, key)) return true;
  // Esc in a picture window closes that window, not the program of the form it belongs to.
  if (widget && TPictureWindow::Of(widget->window()) && ShortCutOf(key) == VK_ESCAPE &&
      !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
    widget->window()->close();
    return true;
  }
  TMainMenu* menu = MenuReceiving(widget);
  if (!menu) return false;
  TMenuItem* item = menu->FindShortCut(ShortCutOf(key));
  if (!item) return false;
  item->Click();
  return true;
}
