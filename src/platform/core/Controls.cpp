// The tree of controls, their alignment and their tab order, the same whatever shows them.
#include "Controls.h"

#include <algorithm>
#include <climits>

namespace {

// Controls without a tab order follow those with one, in the order they were placed.
int TabPosition(const TControl* control) {
  return control->TabOrder() < 0 ? INT_MAX : control->TabOrder();
}

} // namespace

TControl::~TControl() {
  if (FParent) std::erase(FParent->FChildren, this);
  ReleaseNative();
}

void TControl::SetParent(TWinControl* parent) {
  if (FParent) std::erase(FParent->FChildren, this);
  FParent = parent;
  ShowInParent();
  if (!parent) return;
  parent->FChildren.push_back(this);
  if (FAlign != TAlign::alNone) parent->AlignControls();
}

void TControl::SetAlign(TAlign align) {
  FAlign = align;
  if (FParent) FParent->AlignControls();
}

void TControl::SetTabOrder(int order) { FTabOrder = order; }

TWinControl::~TWinControl() {
  for (TControl* child : FChildren) child->FParent = nullptr;
}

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

void TWinControl::AppendTabStops(std::vector<TControl*>& stops) const {
  std::vector<TControl*> children = FChildren;
  std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
    return TabPosition(a) < TabPosition(b);
  });
  for (TControl* child : children) {
    if (auto* container = dynamic_cast<const TWinControl*>(child))
      container->AppendTabStops(stops);
    else if (child->TabStop())
      stops.push_back(child);
  }
}
