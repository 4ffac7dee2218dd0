// The menu bar by keyboard as the original platform offers it: F10 and Alt with a letter choose
// the bar, a letter chooses an entry, a command on the bar is only chosen, and a key with Alt
// never types into a field.
#include "WidgetProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class MenuKeys : public FormTest {
protected:
  void SetUp() override {
    FormTest::SetUp();
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Window()));
    Form->Edit->SetText("50");
    Form->Edit->SetFocus();
    Form->Log.clear();
  }

  QMenuBar* Bar() const { return Form->Window()->menuBar(); }
  static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                      : QApplication::focusWidget()     ? QApplication::focusWidget()
                                                        : Form->Window();
    QTest::keyClick(target, Qt::Key(key), modifiers);
  }
  void TearDown() override {
    if (QMenu* menu = OpenMenu()) menu->close();
    FormTest::TearDown();
  }
};

TEST_F(MenuKeys, F10ChoosesTheBarAndItsFirstEntryWithoutActing) {
  Press(Qt::Key_F10);
  EXPECT_TRUE(Bar()->hasFocus());
  EXPECT_EQ(Bar()->activeAction(), Form->EndItem->Action());
  EXPECT_EQ(OpenMenu(), nullptr);
  EXPECT_EQ(Form->Log, TLog{});
}

TEST_F(MenuKeys, AltWithALetterOpensTheMenuBeginningWithItAtItsFirstEntry) {
  Press(Qt::Key_S, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Bar()->activeAction(), Form->ControlItem->Action());
  EXPECT_EQ(OpenMenu()->activeAction(), Form->RunItem->Action());
  EXPECT_EQ(Form->Edit->Text(), "50");
}

// A slip of Alt+E must not end the program: Ende is only chosen, Enter then acts.
TEST_F(MenuKeys, AltWithTheLetterOfACommandOnlyChoosesIt) {
  Press(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(Bar()->activeAction(), Form->EndItem->Action());
  EXPECT_EQ(Form->Log, TLog{});
  Press(Qt::Key_Return);
  EXPECT_EQ(Form->Log, TLog{"End"});
}

TEST_F(MenuKeys, ALetterInAnOpenMenuChoosesTheEntriesBeginningWithItInTurn) {
  Press(Qt::Key_S, Qt::AltModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  Press(Qt::Key_H);
  EXPECT_EQ(OpenMenu()->activeAction(), Form->GridItem->Action());
  Press(Qt::Key_E);
  EXPECT_EQ(OpenMenu()->activeAction(), Form->StepItem->Action());
  EXPECT_EQ(Form->Log, TLog{}) << "a letter only chooses";
  Press(Qt::Key_Return);
  EXPECT_EQ(Form->Log, TLog{"Step"});
}

TEST_F(MenuKeys, ALetterOnTheChosenBarChoosesItsEntry) {
  Press(Qt::Key_F10);
  Press(Qt::Key_S);
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Bar()->activeAction(), Form->ControlItem->Action());
}

// Without an entry of that letter nothing happens, and nothing is typed either.
TEST_F(MenuKeys, NoKeyWithAltTypesIntoAField) {
  for (const int key : {Qt::Key_X, Qt::Key_W, Qt::Key_1, Qt::Key_A}) Press(key, Qt::AltModifier);
  EXPECT_EQ(Form->Edit->Text(), "50");
  EXPECT_EQ(Form->Log, TLog{});
}

} // namespace
