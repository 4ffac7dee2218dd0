/*
 * Reads the bar's keyboard state from Qt as a TMenuView and brings Qt's bar to a given one. Shown
 * and Show ask Qt afresh for focus, active entry and open menu, so no copy of the view can go
 * stale. The one state kept is Moving, which the key filter reads through MovingMenuBar.
 */
#include "MenuKeys.h"

#include "FormWindow.h"
#include "Forms.h"
#include "Menus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

bool Moving = false;

void Send(QWidget* receiver, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, key, modifiers);
  // sendEvent returns only when the event has been handled, so the flag covers its whole delivery.
  // Without it the key filter would hand the key to the form as if the user had pressed it.
  Moving = true;
  QCoreApplication::sendEvent(receiver, &event);
  Moving = false;
}

QMenu* OpenMenuOf(const QMenuBar& bar) {
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return popup && bar.actions().contains(popup->menuAction()) ? popup : nullptr;
}

// Qt's bar enters its keyboard mode when Alt is pressed and released alone; that is the one way
// in.
void EnterKeyboardMode(QMenuBar& bar) {
  if (bar.hasFocus()) return;
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : bar.window();
  Send(focus, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  Send(focus, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

// Esc in a menu of the bar closes it and leaves its entry chosen on the bar.
void CloseMenu(QMenuBar& bar) {
  if (QMenu* open = OpenMenuOf(bar)) Send(open, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
}

int IndexOf(const QList<QAction*>& actions, const QAction* action) {
  return action ? int(actions.indexOf(action)) : -1;
}

} // namespace

bool MovingMenuBar() { return Moving; }

TForm* FormOfBarMenu(const QMenu& menu) {
  for (const QObject* user : menu.menuAction()->associatedObjects())
    if (const auto* bar = qobject_cast<const QMenuBar*>(user))
      if (auto* window = dynamic_cast<TFormWindow*>(bar->window())) return &window->Form();
  return nullptr;
}

TMenuView TMainMenu::Shown() const {
  const QList<QAction*> entries = FBar->actions();
  // With the second entry's menu open at its third item this gives {1, true, 2}; with the bar
  // alone on that entry, {1, false, -1}.
  if (const QMenu* open = OpenMenuOf(*FBar))
    return {IndexOf(entries, open->menuAction()), true,
            IndexOf(open->actions(), open->activeAction())};
  if (FBar->hasFocus()) return {IndexOf(entries, FBar->activeAction()), false, -1};
  return {};
}

// Qt's bar moves its choice without opening a menu only by Left and Right.
void TMainMenu::Show(const TMenuView& view) {
  QMenuBar& bar = *FBar;
  const QList<QAction*> entries = bar.actions();
  // Leaving takes two steps: the first Esc only closes the menu, the second takes the bar out of
  // keyboard mode.
  if (view.Chosen < 0) {
    CloseMenu(bar);
    if (bar.hasFocus()) Send(&bar, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    return;
  }
  QAction* entry = entries[view.Chosen];
  if (!view.Open) {
    CloseMenu(bar);
    EnterKeyboardMode(bar);
    // From the first entry to the fourth takes three Rights. The bound ends the loop if the entry
    // is never reached.
    for (qsizetype k = 0; k < entries.size() && bar.activeAction() != entry; ++k)
      Send(&bar, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    return;
  }
  if (!bar.hasFocus() && !OpenMenuOf(bar)) EnterKeyboardMode(bar);
  // Making an entry active also opens its menu, so this is skipped when that menu is already open.
  if (bar.activeAction() != entry || !OpenMenuOf(bar)) bar.setActiveAction(entry);
  if (QMenu* menu = entry->menu())
    menu->setActiveAction(view.Item >= 0 ? menu->actions()[view.Item] : nullptr);
}
