/*
 * Turns Qt's mouse, pen and touch events into calls on one TPointerInput, which tells pointers
 * apart by number. A widget is first prepared with AcceptPointers, then passes its events to
 * HandPointerEvent, which picks the handler for the device. The result tells the caller whether
 * the event was used up; on false the widget should give it its ordinary handling.
 */
#include "PointerEvents.h"

#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWidget>
#include <cmath>

namespace {

// Numbers distinct from the touch points' own, which count from 0.
constexpr int MousePointer = -1;
constexpr int PenPointer = -2;

// Rounds down rather than towards zero: -0.5 becomes -1, so a point just outside the left or top
// edge does not land on unit 0.
int Unit(qreal coordinate) { return int(std::floor(coordinate)); }

// A mouse event Qt made of a touch or a pen that it also hands on as such is the same input twice.
bool Synthesized(const QMouseEvent& event) {
  return event.pointerType() != QPointingDevice::PointerType::Generic;
}

bool HandMouse(QMouseEvent& event, TPointerInput& input) {
  if (Synthesized(event)) return false;
  const int x = Unit(event.position().x()), y = Unit(event.position().y());
  switch (event.type()) {
  case QEvent::MouseButtonPress:
    input.Press(MousePointer, TPointerKind::Mouse, event.button() == Qt::LeftButton, x, y);
    break;
  case QEvent::MouseMove:
    input.Move(MousePointer, TPointerKind::Mouse, x, y);
    break;
  case QEvent::MouseButtonRelease:
    // A press is reported for whichever button, with a flag for the left one, but only the left
    // button's release is passed on. Letting go of the right button during a left drag therefore
    // does not end the drag.
    if (event.button() == Qt::LeftButton) input.Release(MousePointer, x, y);
    break;
  default:
    return false;
  }
  return true;
}

bool HandTablet(QTabletEvent& event, TPointerInput& input) {
  const int x = Unit(event.position().x()), y = Unit(event.position().y());
  switch (event.type()) {
  case QEvent::TabletPress:
    input.Press(PenPointer, TPointerKind::Pen, event.button() == Qt::LeftButton, x, y);
    break;
  case QEvent::TabletMove:
    input.Move(PenPointer, TPointerKind::Pen, x, y);
    break;
  case QEvent::TabletRelease:
    input.Release(PenPointer, x, y);
    break;
  default:
    return false;
  }
  return true;
}

bool HandTouch(QTouchEvent& event, TPointerInput& input) {
  for (const QEventPoint& point : event.points()) {
    const int x = Unit(point.position().x()), y = Unit(point.position().y());
    // Checked before the points' states, since a cancelled touch must not be taken for a move or a
    // release.
    if (event.type() == QEvent::TouchCancel) {
      input.Cancel(point.id());
      continue;
    }
    switch (point.state()) {
    case QEventPoint::Pressed:
      input.Press(point.id(), TPointerKind::Touch, true, x, y);
      break;
    case QEventPoint::Updated:
      input.Move(point.id(), TPointerKind::Touch, x, y);
      break;
    case QEventPoint::Released:
      input.Release(point.id(), x, y);
      break;
    default:
      break;
    }
  }
  return true;
}

} // namespace

void AcceptPointers(QWidget& widget) {
  // Without tracking, Qt reports moves only while a button is down or the pen touches, and
  // hovering would go unnoticed.
  widget.setMouseTracking(true);
  widget.setTabletTracking(true);
  widget.setAttribute(Qt::WA_AcceptTouchEvents);
}

bool HandPointerEvent(QEvent& event, TPointerInput& input) {
  switch (event.type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseMove:
  case QEvent::MouseButtonRelease:
    return HandMouse(static_cast<QMouseEvent&>(event), input);
  case QEvent::TabletPress:
  case QEvent::TabletMove:
  case QEvent::TabletRelease:
    return HandTablet(static_cast<QTabletEvent&>(event), input);
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel:
    return HandTouch(static_cast<QTouchEvent&>(event), input);
  case QEvent::Leave:
    // Passed on, yet reported as unused, so that the widget still does its own handling of the
    // leave.
    input.Leave();
    return false;
  default:
    return false;
  }
}
