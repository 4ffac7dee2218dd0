// Controls as elements of the page, placed at the form's coordinates. The geometry is kept here:
// the page only shows it, so sizes never wait for the browser's layout.
#include "Controls.h"
#include "Page.h"
#include "WebElement.h"
#include "WebFirstShow.h"

namespace {

int Rgb(TColor color) {
  return int((color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF));
}

} // namespace

TControl::TControl(TComponent* owner, TWebElement* widget) : TComponent(owner), FWidget(widget) {}

void TControl::ReleaseNative() {
  ForgetContainer(this);
  delete FWidget;
}

void TControl::ShowInParent() {
  nerim_element_set_parent(FWidget->Id(), FParent ? FParent->Handle()->Id() : 0);
  nerim_element_describe(FWidget->Id(), Name.c_str()); // for the page's tests
}

// The page reports no size changes of its own: a container's new size is laid out here.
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

void TControl::SetFontColor(TColor color) {
  nerim_element_set_colour(FWidget->Id(), 0, Rgb(color));
}

bool TControl::Focused() const { return nerim_element_focused(FWidget->Id()) != 0; }

void TControl::SetFocus() { nerim_element_focus(FWidget->Id()); }

TWinControl::TWinControl(TComponent* owner, TWebElement* widget) : TControl(owner, widget) {
  NoteContainer(*this);
}

void TWinControl::SetColor(TColor color) { nerim_element_set_colour(FWidget->Id(), 1, Rgb(color)); }
