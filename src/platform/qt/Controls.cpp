#include "Controls.h"

#include "QtBridge.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <climits>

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

// Controls without a tab order follow those with one, in the order they were placed.
int TabPosition(const TControl* control) {
  return control->TabOrder() < 0 ? INT_MAX : control->TabOrder();
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, TColor color) {
  QPalette palette = widget->palette();
  palette.setColor(role, ToQColor(color));
  widget->setPalette(palette);
}

} // namespace

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), FWidget(widget) {
  ForgetOnDestroy(FWidget);
}

TControl::~TControl() {
  if (FParent) std::erase(FParent->FChildren, this);
  delete FWidget;
}

void TControl::SetParent(TWinControl* parent) {
  if (FParent) std::erase(FParent->FChildren, this);
  FParent = parent;
  FWidget->setParent(parent ? parent->Handle() : nullptr);
  if (!parent) return;
  parent->FChildren.push_back(this);
  // A reparented widget stays hidden until shown; under a hidden parent this only marks it.
  FWidget->show();
  if (FAlign != TAlign::alNone) parent->AlignControls();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  FWidget->setGeometry(left, top, width, height);
  AdjustBounds();
}

int TControl::Left() const { return FWidget->x(); }
int TControl::Top() const { return FWidget->y(); }
int TControl::Width() const { return FWidget->width(); }
int TControl::Height() const { return FWidget->height(); }

void TControl::SetAlign(TAlign align) {
  FAlign = align;
  if (FParent) FParent->AlignControls();
}

void TControl::SetFontColor(TColor color) { SetPaletteColor(FWidget, QPalette::WindowText, color); }

void TControl::SetTabOrder(int order) { FTabOrder = order; }

bool TControl::Focused() const { return FWidget->hasFocus(); }

void TControl::SetFocus() { FWidget->setFocus(Qt::OtherFocusReason); }

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {
  widget->installEventFilter(new TResizeWatcher(*this));
}

TWinControl::~TWinControl() {
  for (TControl* child : FChildren) child->FParent = nullptr;
}

void TWinControl::SetColor(TColor color) {
  FWidget->setAutoFillBackground(true);
  SetPaletteColor(FWidget, QPalette::Window, color);
}

void TWinControl::Resized() {
  AlignControls();
  FireEvent(OnResize, this);
}

// Right-aligned children take the full height at the right edge, each left of the one before;
// client-aligned children get what remains.
void TWinControl::AlignControls() {
  QRect rest = FWidget->rect();
  for (TControl* child : FChildren) {
    if (child->Align() != TAlign::alRight) continue;
    int width = child->Width();
    child->Handle()->setGeometry(rest.x() + rest.width() - width, rest.y(), width, rest.height());
    rest.setWidth(std::max(rest.width() - width, 0));
  }
  for (TControl* child : FChildren)
    if (child->Align() == TAlign::alClient) child->Handle()->setGeometry(rest);
}

void TWinControl::AppendTabStops(std::vector<TControl*>& stops) const {
  std::vector<TControl*> children = FChildren;
  std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
    return TabPosition(a) < TabPosition(b);
  });
  for (TControl* child : children) {
    if (auto* container = dynamic_cast<const TWinControl*>(child))
      container->AppendTabStops(stops);
    else if (child->Handle()->focusPolicy() & Qt::TabFocus)
      stops.push_back(child);
  }
}
