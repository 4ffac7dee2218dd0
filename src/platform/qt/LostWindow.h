// A main window that another client destroys is gone for good, and nobody could close the program
// any more: it ends as if its window had been closed, with exit code 1.
#pragma once

#include <QAbstractNativeEventFilter>

// Installed on the application, so it sees the window system's events before Qt handles them.
class TLostWindowFilter : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
