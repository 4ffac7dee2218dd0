// Controls as elements of the page, placed at the form's coordinates. The geometry is kept here:
// the page only shows it, so sizes never wait for the browser's layout.
#include "Controls.h"
#include "Page.h"
#include "WebElement.h"
#include "WebFirstShow.h"

#include <algorithm>
#include <climits>

namespace {

int TabPosition(const TControl* control) {
  return control->TabOrder() < 0 ? INT_MAX : control->TabOrder();
}

int Rgb(TColor color) {
  return int((color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF));
}

} // namespace

TControl::TControl(TComponent* owner, TWebElement* widget) : TComponent(owner), FWidget(widget) {}

TControl::~TControl() {
  if (FParent) std::erase(FParent->FChildren, this);
  delete FWidget;
}

void TControl::SetParent(TWinControl* parent) {
  if (FParent) std::erase(FParent->FChildren, this);
  FParent = parent;
  nerim_element_set_parent(FWidget->Id(), parent ? parent->Handle()->Id() : 0);
  nerim_element_describe(FWidget->Id(), Name.c_str()); // for the page's tests
  if (!parent) return;
  parent->FChildren.push_back(this);
  if (FAlign != TAlign::alNone) parent->AlignControls();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const TRect old = FWidget->Bounds();
  FWidget->SetBounds({left, top, left + width, top + height});
  AdjustBounds();
  auto* container = dynamic_cast<TWinControl*>(this);
  if (container && (old.Right - old.Left != width || old.Bottom - old.Top != height))
    container->Resized();
}

int TControl::Left() const { return FWidget->Bounds().Left; }
int TControl::Top() const { return FWidget->Bounds().Top; }
int TControl::Width() const { return FWidget->Bounds().Right - FWidget->Bounds().Left; }
int TControl::Height() const { return FWidget->Bounds().Bottom - FWidget->Bounds().Top; }

void TControl::SetAlign(TAlign align) {
  FAlign = align;
  if (FParent) FParent->AlignControls();
}

void TControl::SetFontColor(TColor color) {
  nerim_element_set_colour(FWidget->Id(), 0, Rgb(color));
}

void TControl::SetTabOrder(int order) { FTabOrder = order; }

bool TControl::Focused() const { return nerim_element_focused(FWidget->Id()) != 0; }

void TControl::SetFocus() { nerim_element_focus(FWidget->Id()); }

TWinControl::TWinControl(TComponent* owner, TWebElement* widget) : TControl(owner, widget) {
  NoteContainer(*this, true);
}

TWinControl::~TWinControl() {
  NoteContainer(*this, false);
  for (TControl* child : FChildren) child->FParent = nullptr;
}

void TWinControl::SetColor(TColor color) { nerim_element_set_colour(FWidget->Id(), 1, Rgb(color)); }

void TWinControl::Resized() {
  AlignControls();
  FireEvent(OnResize, this);
}

// Right-aligned children take the full height at the right edge, each left of the one before;
// client-aligned children get what remains.
void TWinControl::AlignControls() {
  int restWidth = Width();
  for (TControl* child : FChildren) {
    if (child->Align() != TAlign::alRight) continue;
    const int width = child->Width();
    child->SetBounds(restWidth - width, 0, width, Height());
    restWidth = std::max(restWidth - width, 0);
  }
  for (TControl* child : FChildren)
    if (child->Align() == TAlign::alClient) child->SetBounds(0, 0, restWidth, Height());
}

// Panels and paint boxes are no tab stops; every other control is.
void TWinControl::AppendTabStops(std::vector<TControl*>& stops) const {
  std::vector<TControl*> children = FChildren;
  std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
    return TabPosition(a) < TabPosition(b);
  });
  for (TControl* child : children) {
    if (auto* container = dynamic_cast<const TWinControl*>(child))
      container->AppendTabStops(stops);
    else if (child->TabOrder() >= 0)
      stops.push_back(child);
  }
}
