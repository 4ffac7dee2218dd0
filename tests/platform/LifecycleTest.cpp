// The application's life: forms created, the main form shown by Run, the loop ended by closing
// the main form, every OnDestroy before any form is destroyed. Run releases Qt at its end, so
// each test starts the application anew.
#include "Forms.h"

#include <QByteArray>
#include <QMainWindow>
#include <QTimer>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Follows forms from construction to destruction by letting each step add a short text to the
// shared list Life, which is then compared as a whole, so that a missing, extra or misplaced step
// fails. Run blocks until the application ends, so what a test does to a running program is queued
// with a zero timer beforehand and happens inside Run. The forms are destroyed within Run as well,
// so Main must not be used after it.
std::vector<std::string> Life;

// The role is a template argument, so each role is a class of its own and the handlers can name it
// without capturing anything.
template <const char* Role> class TNotedForm : public TForm {
public:
  TNotedForm() {
    Note("construct");
    SetClientSize(200, 100);
    SetPosition(120, 80);
    // Set in the constructor, the handler is in time for OnCreate, which fires once construction
    // is over.
    OnCreate = [](TObject*) { Note("create"); };
    OnActivate = [](TObject*) { Note("activate"); };
    OnClose = [](TObject*, TCloseAction&) { Note("close"); };
    OnDestroy = [](TObject*) { Note("destroy"); };
  }
  ~TNotedForm() override { Note("~"); }

  static void Note(const std::string& what) { Life.push_back(what + " " + Role); }
};

constexpr char MainRole[] = "main";
constexpr char SecondRole[] = "second";
using TMainForm = TNotedForm<MainRole>;
using TSecondForm = TNotedForm<SecondRole>;

class LifecycleTest : public testing::Test {
protected:
  void SetUp() override {
    // Qt reads this variable when its application object is created, so it must be set before
    // Initialize.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize();
    // The list outlives each test and still holds the last steps of the one before.
    Life.clear();
    Application->CreateForm(Main);
  }

  TMainForm* Main = nullptr;
};

TEST_F(LifecycleTest, ClosingTheMainFormEndsRunAndReleasesEveryForm) {
  TSecondForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), Main);
  QTimer::singleShot(0, [this] {
    QMainWindow* window = Main->Window();
    Life.push_back(window->isVisible() ? "shown" : "hidden");
    Life.push_back(std::to_string(window->x()) + "," + std::to_string(window->y()));
    Main->Close();
  });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->MainForm(), nullptr);
  // The second form is never shown and so never activated. Both OnDestroy handlers run before
  // either destructor, each time with the later form first.
  EXPECT_EQ(Life, (std::vector<std::string>{"construct main", "create main", "construct second",
                                            "create second", "activate main", "shown", "120,80",
                                            "close main", "destroy second", "destroy main",
                                            "~ second", "~ main"}));
}

TEST_F(LifecycleTest, AnsweringCaNoneKeepsTheProgramRunning) {
  int closes = 0;
  // This replaces the handler from the constructor, so no "close main" appears in Life. The first
  // close is refused, the second keeps the default action and ends Run.
  Main->OnClose = [&](TObject*, TCloseAction& action) {
    if (++closes == 1) action = TCloseAction::caNone;
  };
  QTimer::singleShot(0, [this] {
    Main->Close();
    Life.push_back(Main->Window()->isVisible() ? "still shown" : "hidden");
    Life.push_back(Application->Terminated() ? "terminated" : "running");
    Main->Close();
  });
  Application->Run();
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(Life, (std::vector<std::string>{"construct main", "create main", "activate main",
                                            "still shown", "running", "destroy main", "~ main"}));
}

// The program's run command loops inside a handler; a close dispatched inside that loop lets the
// loop finish before Run returns.
TEST_F(LifecycleTest, ACloseInsideANestedLoopEndsRunAfterTheLoop) {
  bool stopped = true;
  Main->OnClose = [&](TObject*, TCloseAction&) {
    Life.push_back("close");
    stopped = true;
  };
  QTimer::singleShot(0, [&] {
    stopped = false;
    Life.push_back("loop begins");
    // Queued from inside a handler, this close is delivered by ProcessMessages in the loop below
    // and not by Run's own loop.
    QTimer::singleShot(0, [this] { Main->Close(); });
    // The limit of 100 passes keeps the test from hanging if the close never arrives.
    for (int pass = 0; !stopped && pass < 100; ++pass) Application->ProcessMessages();
    Life.push_back("loop ends");
  });
  Application->Run();
  EXPECT_EQ(Life, (std::vector<std::string>{"construct main", "create main", "activate main",
                                            "loop begins", "close", "loop ends", "destroy main",
                                            "~ main"}));
}

TEST_F(LifecycleTest, TheTitleNamesTheMainWindowInTheTaskBar) {
  Application->SetTitle("Probe");
  TSecondForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Main->Window()->windowIconText(), "Probe");
  EXPECT_EQ(second->Window()->windowIconText(), "");
  // Run is still needed to release the forms and Qt; terminating first lets it return without
  // waiting for a close.
  Application->Terminate();
  Application->Run();
}

TEST_F(LifecycleTest, RunAfterTerminateReturnsAtOnce) {
  Application->Terminate();
  Application->Run();
  // The main form is activated even so, but no close is logged, since Terminate does not go
  // through OnClose.
  EXPECT_EQ(Life, (std::vector<std::string>{"construct main", "create main", "activate main",
                                            "destroy main", "~ main"}));
}

} // namespace
