#include "ShortCutFilter.h"

#include "FormWindow.h"
#include "Forms.h"
#include "KeyCodes.h"
#include "MenuKeys.h"
#include "PictureWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Qt hands a key to the window object first and then to the focused widget; the widget's turn
// is the one that counts.
TForm* FormReceiving(QWidget* widget, TPictureWindow*& picture) {
  picture = nullptr;
  if (!widget || QApplication::activeModalWidget()) return nullptr;
  if (auto* menu = qobject_cast<QMenu*>(widget)) return FormOfBarMenu(*menu);
  if (QApplication::activePopupWidget()) return nullptr;
  if (auto* window = dynamic_cast<TFormWindow*>(widget->window())) return &window->Form();
  picture = const_cast<TPictureWindow*>(TPictureWindow::Of(widget->window()));
  return picture ? dynamic_cast<TForm*>(picture->Owner()) : nullptr;
}

} // namespace

bool TShortCutFilter::eventFilter(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease &&
       type != QEvent::ShortcutOverride) ||
      MovingMenuBar())
    return false;
  TPictureWindow* picture;
  TForm* form = FormReceiving(qobject_cast<QWidget*>(receiver), picture);
  if (!form) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  // Qt's bar would take Alt alone by itself, noticing its press as this event; it is the form's.
  if (type == QEvent::ShortcutOverride) return keyEvent.key() == Qt::Key_Alt;
  const TKeyPress key = KeyPressOf(keyEvent);
  return type == QEvent::KeyPress ? form->KeyDown(key, picture) : form->KeyUp(key.Code, picture);
}
