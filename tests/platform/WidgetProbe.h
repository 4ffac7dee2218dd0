// What the widget tests use to drive and watch the window: a shown test form, the pixels on the
// screen, and a watcher that closes the error box and tells what it showed.
#pragma once

#include "TestForm.h"

#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QToolButton;

// Dispatches what is pending, like a pass of the program's run loop.
void Dispatch();

// What the screen shows of the control right now, read from the window's backing store, so that
// reading it paints nothing.
QImage OnScreen(const TControl& control);

QColor ScreenColor(TColor color);

// The up-down's arrows: up, then down.
std::vector<QToolButton*> Arrows(const TUpDown& upDown);

struct TSeenBox {
  std::string Title;
  std::string Text;
  QMessageBox::Icon Icon;
  bool HasOk;
};

// While it lives, every modal message box is read and closed with OK as soon as it opens.
class TErrorBoxWatcher {
public:
  TErrorBoxWatcher();
  const std::vector<TSeenBox>& Seen() const { return FSeen; }
  // Runs while a box is open, before it is closed.
  std::function<void()> WhileOpen;

private:
  QTimer FTimer;
  std::vector<TSeenBox> FSeen;
};

// A shown test form, destroyed after the test. Its log starts empty; what the showing logged is
// kept in ShowLog.
class FormTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TTestForm> Form;
  TLog ShowLog;
};
