// Main-menu shortcuts act before the focused control sees the key, wherever the focus is in the
// form or in a picture window it owns: a Space in an edit field performs the menu item and types
// nothing.
#pragma once

#include <QObject>

// Installed on the application, so it sees every key press before its widget does.
class TShortCutFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;
};
