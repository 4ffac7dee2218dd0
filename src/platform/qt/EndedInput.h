// Keys and clicks the user gave before the program ended can still wait in the queue when it ends,
// e.g. a start right behind "Ende", or behind the destruction of the main window. Dispatched, they
// would start commands in a program that no longer has a window, and it would never end.
#pragma once

#include <QObject>

// Installed on the application last, so it sees every input event before anything else does. A
// modal box the program opens while ending still gets its answer.
class TEndedInputFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;
};
