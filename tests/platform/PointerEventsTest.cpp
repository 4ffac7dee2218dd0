// Qt's mouse, touch and tablet events on a paint box reach its pointer handler as the pointer rule
// makes them, in the box's units; a stroke keeps going outside the box.
#include "WidgetProbe.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QWidget>

namespace {

using PointerEvents = FormTest;

// Writes each event as kind:action@x,y and joins them with spaces, so one string comparison checks
// the number, order, kind and position of all events.
std::string Seen(const std::vector<TPointerEvent>& events) {
  // Both tables are indexed by the enumerators' numeric values, so their order must follow the
  // declarations of TPointerAction and TPointerKind.
  const char* names[] = {"down", "move", "up", "hover", "leave"};
  const char* kinds[] = {"mouse", "pen", "touch"};
  std::string seen;
  for (const TPointerEvent& e : events)
    seen += std::string(seen.empty() ? "" : " ") + kinds[int(e.Kind)] + ":" + names[int(e.Action)] +
            "@" + std::to_string(e.X) + "," + std::to_string(e.Y);
  return seen;
}

class TPointerLog {
public:
  // The handler captures this, so the log must stay alive and at its address while the box
  // delivers events to it.
  explicit TPointerLog(TPaintBox& box) {
    box.OnPointer = [this](TObject*, const TPointerEvent& event) { Events.push_back(event); };
  }
  std::vector<TPointerEvent> Events;
};

TEST_F(PointerEvents, AMouseStrokeIsCapturedBeyondTheBox) {
  TPointerLog log(*Form->Box);
  QWidget* box = Form->Box->Handle();
  // Moving before the press accounts for the leading hover; the press at the same place then adds
  // only the down.
  QTest::mouseMove(box, {20, 30});
  QTest::mousePress(box, Qt::LeftButton, {}, {20, 30});
  QTest::mouseMove(box, {40, 31});
  QTest::mouseMove(box, {box->width() + 50, 31});
  QTest::mouseRelease(box, Qt::LeftButton, {}, {box->width() + 50, 31});
  const std::string beyond = std::to_string(box->width() + 50);
  EXPECT_EQ(Seen(log.Events), "mouse:hover@20,30 mouse:down@20,30 mouse:move@40,31 mouse:move@" +
                                  beyond + ",31 mouse:up@" + beyond + ",31");
}

// Only a down is ruled out; which hovers arrive, if any, is left open.
TEST_F(PointerEvents, ARightClickOnlyHovers) {
  TPointerLog log(*Form->Box);
  QWidget* box = Form->Box->Handle();
  QTest::mouseClick(box, Qt::RightButton, {}, {20, 30});
  for (const TPointerEvent& event : log.Events)
    EXPECT_NE(event.Action, TPointerAction::Down) << Seen(log.Events);
}

TEST_F(PointerEvents, AFingerStrokesAndTapsWithoutAMouseEventBesides) {
  TPointerLog log(*Form->Box);
  QWidget* box = Form->Box->Handle();
  static QPointingDevice* screen = QTest::createTouchDevice();
  // Touches are sent to the window and positioned in it, so the box's origin is added; the
  // expected positions are the box's own again.
  const QPoint origin = box->mapTo(box->window(), QPoint(0, 0));
  // The temporary sends its touch event when it is destroyed at the end of the statement, so each
  // line is an event of its own.
  QTest::touchEvent(box->window(), screen).press(0, origin + QPoint(10, 10));
  QTest::touchEvent(box->window(), screen).move(0, origin + QPoint(60, 10));
  QTest::touchEvent(box->window(), screen).release(0, origin + QPoint(60, 10));
  QTest::touchEvent(box->window(), screen).press(1, origin + QPoint(30, 40));
  QTest::touchEvent(box->window(), screen).release(1, origin + QPoint(30, 40));
  EXPECT_EQ(Seen(log.Events), "touch:down@10,10 touch:move@60,10 touch:up@60,10 "
                              "touch:down@30,40 touch:up@30,40");
}

TEST_F(PointerEvents, AFingerHeldStillPoints) {
  TPointerLog log(*Form->Box);
  QWidget* box = Form->Box->Handle();
  static QPointingDevice* screen = QTest::createTouchDevice();
  const QPoint origin = box->mapTo(box->window(), QPoint(0, 0));
  QTest::touchEvent(box->window(), screen).press(0, origin + QPoint(10, 10));
  // The press alone reports nothing, so the first event to arrive is the hold's. qWait keeps the
  // event loop running for it, in steps of 20 ms and for at most 100 * 20 ms = 2 s.
  for (int k = 0; k < 100 && log.Events.empty(); ++k) QTest::qWait(20);
  QTest::touchEvent(box->window(), screen).release(0, origin + QPoint(10, 10));
  // Once held, the finger points instead of pressing, so lifting it gives a leave and no up.
  EXPECT_EQ(Seen(log.Events), "touch:hover@10,10 touch:leave@10,10");
}

TEST_F(PointerEvents, APenStrokes) {
  TPointerLog log(*Form->Box);
  QWidget* box = Form->Box->Handle();
  const QPointingDevice* pen = QPointingDevice::primaryPointingDevice();
  // As in Qt, button is the one that changed and buttons those held afterwards: a release names
  // the left button but holds none, and a move is a hover or a stroke depending on buttons.
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
    QTabletEvent event(type, pen, at, box->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0, {}, button,
                       buttons);
    QApplication::sendEvent(box, &event);
  };
  send(QEvent::TabletMove, {5, 6}, Qt::NoButton, {});
  send(QEvent::TabletPress, {7, 8}, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::TabletMove, {9, 10}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::TabletRelease, {9, 10}, Qt::LeftButton, {});
  EXPECT_EQ(Seen(log.Events), "pen:hover@5,6 pen:down@7,8 pen:move@9,10 pen:up@9,10");
}

} // namespace
