/*
 * Ties a form to its Qt window. The constructor puts the form's own widget, FWidget, into a new
 * TFormWindow as central widget, and the other methods reach that window through
 * FWidget->window(). Client sizes are thus read and set on FWidget, while caption, menu bar,
 * showing and closing go to the window around it.
 */
#include "Forms.h"

#include "FormWindow.h"
#include "Menus.h"
#include "QtBridge.h"
#include "WindowFrame.h"

#include <QMenuBar>

TForm::TForm() : TWinControl(nullptr, new QWidget) {
  auto* window = new TFormWindow(*this);
  window->setCentralWidget(FWidget);
}

// The window takes every widget of the form with it; the components, destroyed after this, find
// their widgets gone.
TForm::~TForm() {
  if (FWidget) delete FWidget->window();
}

void TForm::SetCaption(const std::string& caption) { Window()->setWindowTitle(ToQString(caption)); }

std::string TForm::Caption() const { return FromQString(Window()->windowTitle()); }

void TForm::SetPosition(int left, int top) {
  // The cast holds because the constructor made the window a TFormWindow. The position is only
  // stored there and applied at the first show.
  static_cast<TFormWindow*>(Window())->SetPosition(left, top);
}

void TForm::SetClientSize(int width, int height) { FWidget->setFixedSize(width, height); }

int TForm::ClientWidth() const { return FWidget->width(); }

int TForm::ClientHeight() const { return FWidget->height(); }

TRect TForm::FrameBounds() const {
  return Framed(ToTRect(Window()->geometry()), LayoutFrame(Window()));
}

TRect TForm::ScreenArea() const { return LayoutScreenArea(Window()); }

double TForm::DeviceScaleInView() const { return Window()->devicePixelRatioF(); }

void TForm::KeepDeviceScaleAtLeast(double) {}

void TForm::SetMenu(TMainMenu* menu) {
  FMenu = menu;
  Window()->setMenuBar(menu->Bar());
}

void TForm::Show() {
  Window()->show();
  Window()->activateWindow();
}

void TForm::Close() { Window()->close(); }

QMainWindow* TForm::Window() const { return static_cast<QMainWindow*>(FWidget->window()); }
