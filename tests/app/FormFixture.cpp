/*
 * Builds the real main form for each test and tears it down again, feeds it keys and text as Qt
 * events, and polls for modal error boxes. Keys are either sent at once or queued for a later
 * dispatch, and both ways pick their target through KeyTarget. The global fnerim points to the
 * form from before OnCreate fires until after OnDestroy has run, so KeyTarget can fall back on its
 * window.
 */
#include "FormFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

FormTest::FormTest() {
  Form = new Tfnerim();
  fnerim = Form;
  FireEvent(Form->OnCreate, Form);
}

FormTest::~FormTest() {
  Form->Window()->hide();
  FireEvent(Form->OnDestroy, Form);
  delete Form;
  fnerim = nullptr;
}

void FormTest::ShowForm() {
  Form->Show();
  if (!QTest::qWaitForWindowExposed(Form->Window()))
    ADD_FAILURE() << "the window was never exposed";
  // Label7 carries no number until the first picture is painted, so its bare caption means "not
  // painted yet"; 50 rounds bound the wait.
  for (int round = 0; round < 50 && Form->Label7->Caption() == "Chrononen"; ++round) {
    Dispatch();
    QTest::qWait(10);
  }
}

void FormTest::Dispatch() { Application->ProcessMessages(); }

QWidget* KeyTarget() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus : fnerim->Window();
}

void FormTest::PressKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  QWidget* target = KeyTarget();
  QTest::keyClick(target, Qt::Key(qtKey), modifiers);
}

void FormTest::QueueKey(int qtKey) {
  QWidget* target = KeyTarget();
  // The target is fixed now, not at delivery, and Qt's event queue takes ownership of both events.
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier));
}

void FormTest::TypeInto(TEdit* edit, const std::string& text) {
  auto* line = static_cast<QLineEdit*>(edit->Handle());
  line->setFocus();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  // A plain blank is the single-step key; Shift+Space types one.
  for (const QChar character : QString::fromStdString(text)) {
    if (character == u' ')
      QTest::keyClick(line, Qt::Key_Space, Qt::ShiftModifier);
    else
      QTest::keyClicks(line, QString(character));
  }
}

std::vector<std::string> FormTest::CounterLabels() const {
  return {Form->Label7->Caption(), Form->Label5->Caption(), Form->Label1->Caption(),
          Form->Label2->Caption()};
}

ErrorBoxWatcher::ErrorBoxWatcher() : FTimer(new QTimer) {
  // The timer also fires inside a modal box's own event loop, so it can close the box while the
  // code that opened it is still waiting.
  QObject::connect(FTimer, &QTimer::timeout, [this] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      FSeen.Caption = box->windowTitle().toStdString();
      FSeen.Text = box->text().toStdString();
      ++FSeen.Shown;
      box->accept();
    }
  });
  FTimer->start(20);
}

ErrorBoxWatcher::~ErrorBoxWatcher() { delete FTimer; }
