#include "Display.h"
#include "EndedInput.h"
#include "Forms.h"
#include "LostWindow.h"
#include "MenuBarStyle.h"
#include "Presentation.h"
#include "QtBridge.h"
#include "ShortCutFilter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTranslator>
#include <cerrno>
#include <cstdlib>
#include <iostream>

// Never destroyed: Run releases the windows and Qt when the program ends, and Qt's own globals
// die at exit in an order that a destructor of ours could not rely on.
TApplication* Application = new TApplication;

int ExitCode = 0;

namespace {

QFont ApplicationFont() {
  QFont font(QFontDatabase::hasFamily("Verdana") ? "Verdana" : "DejaVu Sans");
  font.setPixelSize(12);
  return font;
}

// A screen that does not tell its rate is taken to show sixty pictures a second.
std::chrono::nanoseconds FrameInterval() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal rate = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60;
  return std::chrono::nanoseconds(std::int64_t(1e9 / rate));
}

} // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { DestroyForms(); }

// The program reads no command line; Qt gets just the program's name.
void TApplication::Initialize() {
  if (FNative) return;
  if (const std::optional<std::string> missing = MissingDisplay()) {
    std::cerr << program_invocation_short_name << ": " << *missing << "\n";
    std::exit(1);
  }
  static int argc = 1;
  // Qt names the program's windows for the window manager after it; the platform does not know
  // which program it serves.
  static char* argv[] = {program_invocation_short_name, nullptr};
  // Every pass of a run dispatches messages: Qt's own event dispatcher does that with nothing
  // pending in two thirds of the time that the GLib one takes.
  qputenv("QT_NO_GLIB", "1");
  FNative = std::make_unique<QApplication>(argc, argv);
  FTerminated = false;
  QApplication::setStyle(new TMenuBarStyle);
  QApplication::setFont(ApplicationFont());
  // Only closing the main form ends the program, not the last window that happens to close.
  QApplication::setQuitOnLastWindowClosed(false);
  FNative->installEventFilter(new TShortCutFilter(FNative.get()));
  FNative->installEventFilter(new TEndedInputFilter(FNative.get()));
  static TLostWindowFilter lostWindow;
  FNative->installNativeEventFilter(&lostWindow);
  TPresentation::SetFrameInterval(FrameInterval());
  // A modal box opened inside a run waits for events with the run's last state still noted.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &TPresentation::PresentAll);
}

// The task bar and the window list name the main window by its icon name, as the application's
// task bar button showed the title on the original platform.
void TApplication::ShowTitle() { FMainForm->Window()->setWindowIconText(ToQString(FTitle)); }

void TApplication::SetIcon(const char* const* xpm) {
  QApplication::setWindowIcon(QIcon(QPixmap(xpm)));
}

void TApplication::SetDesktopFileName(const std::string& name) {
  QGuiApplication::setDesktopFileName(ToQString(name));
}

// Without the system's translations installed the texts stay English, which still works. A later
// language replaces the earlier one.
void TApplication::SetLanguage(const std::string& language) {
  static QTranslator* installed = nullptr;
  if (installed) QCoreApplication::removeTranslator(installed);
  delete installed;
  installed = nullptr;
  const QLocale locale(ToQString(language));
  QLocale::setDefault(locale);
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator.get()))
    installed = translator.release();
}

void TApplication::Run() {
  if (FMainForm) {
    FMainForm->Show();
    if (!FTerminated) QApplication::exec();
  }
  DestroyForms();
  FNative.reset();
}

// Inside a nested dispatch, Qt's own loop delivers only the events posted since the enclosing
// dispatch began; the older ones that still wait are delivered explicitly.
void TApplication::ProcessMessages() {
  TPresentation::PresentIfFrameDue();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

// exit rather than quit: Qt's quit would first ask every window to close, firing OnClose again.
void TApplication::Terminate() {
  FTerminated = true;
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, ToQString(FTitle), QString::fromUtf8(error.what()),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
