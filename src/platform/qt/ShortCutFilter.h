// Hands every key pressed in a form's window, in a menu of its bar or in a picture window it owns
// to the form before the focused control sees it (TForm::KeyDown holds the rules): a Space in an
// edit field performs the menu item and types nothing. A modal box and other popups keep their
// keys.
#pragma once

#include <QObject>

// Installed on the application, so it sees every key before its widget does.
class TShortCutFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;
};
