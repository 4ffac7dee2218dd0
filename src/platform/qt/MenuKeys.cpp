#include "MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QChar Initial(const QAction* action) {
  const QString text = action->text();
  return text.isEmpty() ? QChar() : text.front().toCaseFolded();
}

bool Selectable(const QAction* action) {
  return !action->isSeparator() && action->isVisible() && action->isEnabled();
}

// The next entry after current (cycling) whose caption begins with the letter, so that pressing it
// again walks through all entries with that initial.
QAction* NextWithInitial(const QList<QAction*>& actions, const QAction* current, QChar letter) {
  const qsizetype from = actions.indexOf(current);
  for (qsizetype k = 1; k <= actions.size(); ++k) {
    QAction* action = actions[(from + k + actions.size()) % actions.size()];
    if (Selectable(action) && Initial(action) == letter) return action;
  }
  return nullptr;
}

QAction* FirstSelectable(const QMenu& menu) {
  for (QAction* action : menu.actions())
    if (Selectable(action)) return action;
  return nullptr;
}

// Qt's bar enters its keyboard mode when Alt is pressed and released alone; that is the one way
// in, so F10 and Alt with a letter go it too, as if the key had come from the keyboard.
void EnterKeyboardMode(QMenuBar& bar) {
  if (bar.hasFocus()) return;
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : bar.window();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(focus, &release);
}

// A menu opens with its first entry selected, as Enter opens it; a command is only selected.
void SelectOnBar(QMenuBar& bar, QAction* action) {
  EnterKeyboardMode(bar);
  bar.setActiveAction(action);
  if (QMenu* menu = action->menu())
    if (QAction* first = FirstSelectable(*menu)) menu->setActiveAction(first);
}

QChar LetterOf(const QKeyEvent& event) {
  const QString text = event.text();
  return text.size() == 1 && text.front().isLetter() ? text.front().toCaseFolded() : QChar();
}

bool OnlyModifier(const QKeyEvent& event, Qt::KeyboardModifiers modifier) {
  return (event.modifiers() & ~Qt::KeypadModifier) == modifier;
}

// The letter an Alt combination stands for: Qt may give no text with Alt held.
QChar AltLetter(const QKeyEvent& event) {
  if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
    return QChar(u'a' + (event.key() - Qt::Key_A));
  return LetterOf(event);
}

bool InOpenMenu(QMenu& menu, const QKeyEvent& event) {
  const QChar letter = LetterOf(event);
  if (letter.isNull() || !OnlyModifier(event, Qt::NoModifier)) return false;
  if (QAction* action = NextWithInitial(menu.actions(), menu.activeAction(), letter))
    menu.setActiveAction(action);
  return true;
}

bool OnActiveBar(QMenuBar& bar, const QKeyEvent& event) {
  const QChar letter = LetterOf(event);
  if (letter.isNull() || !OnlyModifier(event, Qt::NoModifier)) return false;
  if (QAction* action = NextWithInitial(bar.actions(), bar.activeAction(), letter))
    SelectOnBar(bar, action);
  return true;
}

bool WithAlt(QMenuBar& bar, const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::AltModifier) || event.key() == Qt::Key_Alt) return false;
  const QChar letter = AltLetter(event);
  if (!letter.isNull() && OnlyModifier(event, Qt::AltModifier))
    if (QAction* action = NextWithInitial(bar.actions(), nullptr, letter)) {
      SelectOnBar(bar, action);
      return true;
    }
  // Whatever else Alt is held with types nothing.
  return !event.text().isEmpty() && event.text().front().isPrint();
}

// Only the menus of a menu bar; a field's own context menu keeps its keys.
bool OnMenuBar(const QMenu& menu) {
  for (const QObject* user : menu.menuAction()->associatedObjects())
    if (qobject_cast<const QMenuBar*>(user)) return true;
  return false;
}

QMenuBar* BarOf(const QWidget& widget) {
  const auto* window = qobject_cast<const QMainWindow*>(widget.window());
  return window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
}

} // namespace

bool HandleMenuKey(QWidget* receiver, const QKeyEvent& event) {
  if (auto* menu = qobject_cast<QMenu*>(receiver))
    return OnMenuBar(*menu) && InOpenMenu(*menu, event);
  QMenuBar* bar = receiver ? BarOf(*receiver) : nullptr;
  if (!bar || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  if (event.key() == Qt::Key_F10 && OnlyModifier(event, Qt::NoModifier)) {
    EnterKeyboardMode(*bar);
    return true;
  }
  if (bar->hasFocus()) return OnActiveBar(*bar, event);
  return WithAlt(*bar, event);
}
