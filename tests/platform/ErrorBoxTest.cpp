// An exception that escapes a handler is shown in the error box, with the application's title as
// caption, and the program goes on.
#include "SysUtils.h"
#include "WidgetProbe.h"

#include <QMainWindow>
#include <QTest>

namespace {

// Handlers that throw are triggered by real clicks, keys or a close request, and a watcher records
// the error boxes that appear. Each test then checks the box and that the form still works or
// stays open. The last test calls ShowException directly, without a handler. A watcher must exist
// before the action, because the box opens while the action is still running.
TEST_F(FormTest, HandlerExceptionShowsTheErrorBoxAndTheProgramGoesOn) {
  Form->Button->OnClick = [](TObject*) { throw Exception("Etwas ging schief"); };
  TErrorBoxWatcher watcher;
  QTest::mouseClick(Form->Button->Handle(), Qt::LeftButton);
  ASSERT_EQ(watcher.Seen().size(), 1u);
  const TSeenBox& box = watcher.Seen()[0];
  EXPECT_EQ(box.Title, "Plattformtest");
  EXPECT_EQ(box.Text, "Etwas ging schief");
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_TRUE(box.HasOk);
  QTest::keyClick(Form->Plain->Handle(), Qt::Key_Space);
  QTest::mouseClick(Form->Button->Handle(), Qt::LeftButton);
  EXPECT_EQ(Form->Log, (TLog{"Step"}));
  EXPECT_EQ(watcher.Seen().size(), 2u);
}

TEST_F(FormTest, StrictConversionInAChangeHandlerReportsTheText) {
  Form->Plain->OnChange = [this](TObject*) {
    // The handler runs per typed character: "5" converts and is logged, then "5x" throws, so there
    // is one log entry and one box.
    Form->Log.push_back(IntToStr(StrToInt(Form->Plain->Text())));
  };
  TErrorBoxWatcher watcher;
  QTest::keyClicks(Form->Plain->Handle(), "5x");
  EXPECT_EQ(Form->Plain->Text(), "5x");
  EXPECT_EQ(Form->Log, (TLog{"5"}));
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen()[0].Text, "'5x' is not a valid integer value.");
}

TEST_F(FormTest, AnythingThrownIsCaught) {
  // An int carries no message, so the test asks merely for some text in the box.
  Form->StepItem->OnClick = [](TObject*) { throw 42; };
  TErrorBoxWatcher watcher;
  // Space is the shortcut of the step item, so the handler runs and the edit keeps its "0".
  QTest::keyClick(Form->Edit->Handle(), Qt::Key_Space);
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_FALSE(watcher.Seen()[0].Text.empty());
  EXPECT_EQ(Form->Edit->Text(), "0");
}

TEST_F(FormTest, ExceptionInTheCloseHandlerKeepsTheWindowOpen) {
  // Close is called directly; the exception must neither reach the test nor let the window close.
  Form->OnClose = [](TObject*, TCloseAction&) { throw Exception("Nicht jetzt"); };
  TErrorBoxWatcher watcher;
  Form->Close();
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen()[0].Text, "Nicht jetzt");
  EXPECT_TRUE(Form->Window()->isVisible());
}

TEST(ShowExceptionTest, ShowsTheMessageUnderTheTitle) {
  TErrorBoxWatcher watcher;
  Application->ShowException(EConvertError("'' is not a valid integer value."));
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(watcher.Seen()[0].Title, "Plattformtest");
  EXPECT_EQ(watcher.Seen()[0].Text, "'' is not a valid integer value.");
  EXPECT_EQ(watcher.Seen()[0].Icon, QMessageBox::Critical);
}

} // namespace
