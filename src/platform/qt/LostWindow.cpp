#include "LostWindow.h"

#include "Forms.h"

#include <QByteArray>
#include <QMainWindow>
#include <xcb/xcb.h>

namespace {
// Only a window that Qt has created has an id; Qt destroys its windows only when the program
// has ended its message loop.
bool IsMainWindow(xcb_window_t window) {
  const TForm* form = Application->MainForm();
  return form && !Application->Terminated() &&
         form->Window()->testAttribute(Qt::WA_WState_Created) &&
         form->Window()->internalWinId() == window;
}
} // namespace

bool TLostWindowFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  if (IsMainWindow(static_cast<const xcb_destroy_notify_event_t*>(message)->window))
    Application->MainWindowLost();
  return false;
}
