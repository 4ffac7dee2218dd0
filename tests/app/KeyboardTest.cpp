// The main menu's keys act wherever the focus is; with a modifier they are ordinary keys.
#include "FormFixture.h"

#include <QMainWindow>
#include <QTest>

namespace {

class Keyboard : public FormTest {};

TEST_F(Keyboard, SpaceInAnEditFieldStepsAndTypesNothing) {
  ShowForm();
  Form->Edit6->SetFocus();
  // The press goes to the focused Edit6, yet its text stays "12" and the ocean moves from chronon
  // 1 to 2.
  PressKey(Qt::Key_Space);
  EXPECT_EQ(Form->Edit6->Text(), "12");
  EXPECT_EQ(Form->Ocean.Chronon(), 2) << "one step computed";
  PressKey(Qt::Key_Space);
  // This second step takes the ocean to chronon 3 while the label reads 2, since a step shows the
  // state it starts from.
  EXPECT_EQ(Form->Label7->Caption(), "Chrononen 2");
}

TEST_F(Keyboard, ShiftSpaceTypesABlank) {
  ShowForm();
  Form->Edit4->SetFocus();
  // Puts the cursor behind the "3", so that the blank is appended.
  QTest::keyClick(static_cast<QWidget*>(Form->Edit4->Handle()), Qt::Key_End);
  PressKey(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(Form->Edit4->Text(), "3 ");
  EXPECT_EQ(Form->Ocean.Chronon(), 1) << "no step";
  EXPECT_EQ(fnerim->Ocean.Settings().SharkPercent, 3);
}

TEST_F(Keyboard, EscapeClosesTheWindowFromAnyControl) {
  ShowForm();
  Form->Button2->SetFocus();
  PressKey(Qt::Key_Escape);
  EXPECT_FALSE(Form->Window()->isVisible());
  EXPECT_TRUE(fnerim->Board.Stopped);
}

TEST_F(Keyboard, ShiftF2AndCtrlSpaceAreNoShortcuts) {
  ShowForm();
  Form->Edit3->SetFocus();
  PressKey(Qt::Key_F2, Qt::ShiftModifier);
  PressKey(Qt::Key_Space, Qt::ControlModifier);
  // Still the starting chronon: neither a run nor a single step has happened.
  EXPECT_EQ(Form->Ocean.Chronon(), 1);
  EXPECT_EQ(Form->Button1->Caption(), "Simulation (F2)");
}

TEST_F(Keyboard, AnExceptionFromAHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
  ShowForm();
  {
    // The watcher has to exist before the typing, because each error box is modal and waits to be
    // closed.
    ErrorBoxWatcher watcher;
    TypeInto(Form->Edit1, "x"); // two changes: the field emptied, then the letter typed
    EXPECT_EQ(watcher.Seen().Shown, 2);
    EXPECT_EQ(watcher.Seen().Caption, "Nerim");
    // Seen holds the last box, so the text names the typed letter, not the emptied field.
    EXPECT_EQ(watcher.Seen().Text, "'x' is not a valid integer value.");
  }
  Form->Edit6->SetFocus();
  PressKey(Qt::Key_Space);
  EXPECT_EQ(Form->Ocean.Chronon(), 2) << "the window still answers";
}

} // namespace
