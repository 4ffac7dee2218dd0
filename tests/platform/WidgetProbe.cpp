/*
 * Drives and reads the test form's window: grabs screen pixels, converts colours, finds the arrow
 * buttons and closes message boxes. FormTest makes a new form for each test and shows it before
 * the test body runs, so the pixel helpers find an exposed window. TErrorBoxWatcher works from a
 * timer, because a modal box keeps its caller waiting while events go on being handled.
 */
#include "WidgetProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

void Dispatch() { Application->ProcessMessages(); }

QImage OnScreen(const TControl& control) {
  QWidget* widget = control.Handle();
  QWidget* window = widget->window();
  QPoint origin = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), origin.x(), origin.y(), widget->width(), widget->height())
      .toImage();
}

QColor ScreenColor(TColor color) {
  // Red is in the lowest byte: 0x102030 gives red 0x30, green 0x20, blue 0x10.
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

std::vector<QToolButton*> Arrows(const TUpDown& upDown) {
  auto arrows = upDown.Handle()->findChildren<QToolButton*>();
  std::vector<QToolButton*> sorted(arrows.begin(), arrows.end());
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
  return sorted;
}

TErrorBoxWatcher::TErrorBoxWatcher() {
  QObject::connect(&FTimer, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (WhileOpen) WhileOpen();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    // Read before the click, which closes the box.
    FSeen.push_back(
        {box->windowTitle().toStdString(), box->text().toStdString(), box->icon(), ok != nullptr});
    if (ok)
      ok->click();
    else
      box->reject();
  });
  FTimer.start(0);
}

void FormTest::SetUp() {
  Form = std::make_unique<TTestForm>();
  Form->Show();
  Dispatch();
  ASSERT_TRUE(Form->Window()->windowHandle()->isExposed());
  // A moved-from vector has no promised content, hence the clear after it.
  ShowLog = std::move(Form->Log);
  Form->Log.clear();
}

void FormTest::TearDown() { Form.reset(); }
