#include "Controls.h"

#include "QtBridge.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

// Panels and the form's client area lay out their aligned children on every size change,
// including the first one, which Qt delivers just before the widget is shown.
class TResizeWatcher : public QObject {
public:
  explicit TResizeWatcher(TWinControl& control) : QObject(control.Handle()), Control(control) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) Control.Resized();
    return false;
  }

private:
  TWinControl& Control;
};

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, TColor color) {
  QPalette palette = widget->palette();
  palette.setColor(role, ToQColor(color));
  widget->setPalette(palette);
}

} // namespace

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), FWidget(widget) {
  ForgetOnDestroy(FWidget);
}

void TControl::ReleaseNative() { delete FWidget; }

// A reparented widget stays hidden until shown; under a hidden parent this only marks it.
void TControl::ShowInParent() {
  FWidget->setParent(FParent ? FParent->Handle() : nullptr);
  if (FParent) FWidget->show();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  FWidget->setGeometry(left, top, width, height);
  AdjustBounds();
}

int TControl::Left() const { return FWidget->x(); }
int TControl::Top() const { return FWidget->y(); }
int TControl::Width() const { return FWidget->width(); }
int TControl::Height() const { return FWidget->height(); }

void TControl::SetFontColor(TColor color) { SetPaletteColor(FWidget, QPalette::WindowText, color); }

bool TControl::Focused() const { return FWidget->hasFocus(); }

void TControl::SetFocus() { FWidget->setFocus(Qt::OtherFocusReason); }

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {
  widget->installEventFilter(new TResizeWatcher(*this));
}

void TWinControl::SetColor(TColor color) {
  FWidget->setAutoFillBackground(true);
  SetPaletteColor(FWidget, QPalette::Window, color);
}
