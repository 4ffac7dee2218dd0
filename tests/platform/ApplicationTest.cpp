// The application while it runs: dispatching nested inside a handler, and the form's own events.
#include "WidgetProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

void PostKey(TControl& control, Qt::Key key, const QString& text = {}) {
  QCoreApplication::postEvent(control.Handle(),
                              new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

// Like the program's run command: a loop inside a click handler that dispatches until a nested
// handler stops it.
TEST_F(FormTest, ProcessMessagesInsideAHandlerRunsNestedHandlers) {
  bool stopped = false;
  Form->EndItem->OnClick = [&](TObject*) {
    Form->Log.push_back("End");
    stopped = true;
  };
  Form->Button->OnClick = [&](TObject*) {
    Form->Log.push_back("Loop begins");
    PostKey(*Form->Plain, Qt::Key_Space, " ");
    PostKey(*Form->Plain, Qt::Key_Escape);
    for (int pass = 0; !stopped && pass < 100; ++pass) Application->ProcessMessages();
    Form->Log.push_back("Loop ends");
  };
  QTest::mouseClick(Form->Button->Handle(), Qt::LeftButton);
  EXPECT_EQ(Form->Log, (TLog{"Loop begins", "Step", "End", "Loop ends"}));
  EXPECT_EQ(Form->Plain->Text(), "");
}

TEST_F(FormTest, ProcessMessagesReturnsWhenNothingIsPending) {
  Application->ProcessMessages();
  Application->ProcessMessages();
  EXPECT_EQ(Form->Log, TLog{});
}

struct TCloseCase {
  const char* Name;
  TCloseAction Answer;
  bool StaysOpen;
};

void PrintTo(const TCloseCase& c, std::ostream* out) { *out << c.Name; }

class CloseTest : public FormTest, public testing::WithParamInterface<TCloseCase> {};

// A form that is not the main form only closes; it does not end the program.
TEST_P(CloseTest, TheCloseHandlerDecides) {
  const TCloseCase& c = GetParam();
  Form->OnClose = [&](TObject* sender, TCloseAction& action) {
    EXPECT_EQ(sender, Form.get());
    EXPECT_EQ(action, TCloseAction::caFree);
    Form->Log.push_back("Close");
    action = c.Answer;
  };
  Form->Close();
  EXPECT_EQ(Form->Log, (TLog{"Close"}));
  EXPECT_EQ(Form->Window()->isVisible(), c.StaysOpen);
  EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Form, CloseTest,
                         testing::Values(TCloseCase{"Free", TCloseAction::caFree, false},
                                         TCloseCase{"Hide", TCloseAction::caHide, false},
                                         TCloseCase{"None", TCloseAction::caNone, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormTest, TheFormsPaintHandlerRunsOnAPaintOfTheWindow) {
  Form->OnPaint = [&](TObject* sender) {
    EXPECT_EQ(sender, Form.get());
    Form->Log.push_back("Form paint");
  };
  Form->Window()->repaint();
  EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), "Form paint"), 1);
}

TEST(ApplicationLookTest, FusionStyleAndATwelvePixelFont) {
  // Fusion under a proxy that marks a menu-bar entry chosen by keyboard.
  const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->baseStyle()->name(), "fusion");
  QFont font = QApplication::font();
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(font.family(), QFontDatabase::hasFamily("Verdana") ? "Verdana" : "DejaVu Sans");
}

// Qt's own buttons and file dialog speak the program's language once it is set.
TEST(ApplicationLookTest, TheToolkitsOwnTextsFollowTheLanguage) {
  const auto cancel = [] {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    return box.button(QDialogButtonBox::Cancel)->text() + " " +
           box.button(QDialogButtonBox::Save)->text();
  };
  Application->SetLanguage("de");
  EXPECT_EQ(cancel().toStdString(), "Abbrechen Speichern");
  Application->SetLanguage("en");
  EXPECT_EQ(cancel().toStdString(), "Cancel Save");
}

TEST(ApplicationLookTest, TheIconComesFromAnXpmImage) {
  static const char* const xpm[] = {"2 1 2 1", "r c #FF0000", "b c #0000FF", "rb"};
  Application->SetIcon(xpm);
  QImage icon = QApplication::windowIcon().pixmap(QSize(2, 1)).toImage();
  ASSERT_EQ(icon.size(), QSize(2, 1));
  EXPECT_EQ(icon.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(icon.pixelColor(1, 0), QColor(0, 0, 255));
}

// The desktop matches the windows to their entry by this name, which the program gives.
TEST(ApplicationLookTest, TheDesktopFileNameIsTheOneTheProgramGives) {
  const QString before = QGuiApplication::desktopFileName();
  Application->SetDesktopFileName("org.example.Probe");
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.Probe");
  QGuiApplication::setDesktopFileName(before);
}

} // namespace
