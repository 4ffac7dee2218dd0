// The real main form on Qt's offscreen platform, created, shown and destroyed the way the
// application does it, with every global parameter restored afterwards.
#pragma once

#include "unerim.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class FormTest : public testing::Test {
protected:
  FormTest();
  ~FormTest() override;

  // Shows the window and dispatches until its first picture is painted.
  void ShowForm();
  // Dispatches what is pending, like a pass of the message loop.
  static void Dispatch();

  // Presses a key in the focused control, as the user does.
  static void PressKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Queues a key press for the next dispatch, so that it arrives inside a run loop.
  static void QueueKey(int qtKey);
  // Replaces an edit field's text the way the user would: select all, delete, type.
  static void TypeInto(TEdit* edit, const std::string& text);

  std::vector<std::string> CounterLabels() const;

  Tfnerim* Form;
};

// Where a key goes: the focused control, or the window right after a modal box, when the focus may
// not be back yet.
QWidget* KeyTarget();

// Closes the error box that the next dispatch opens and returns its caption and text; empty when
// no box came up.
struct TErrorBox {
  std::string Caption;
  std::string Text;
  int Shown = 0;
};
class ErrorBoxWatcher {
public:
  ErrorBoxWatcher();
  ~ErrorBoxWatcher();
  const TErrorBox& Seen() const { return FSeen; }

private:
  TErrorBox FSeen;
  class QTimer* FTimer;
};
