// The form as a block of the page: its menu bar above a client area of the form's fixed size.
#include "ComCtrls.h"
#include "Forms.h"
#include "Guard.h"
#include "Menus.h"
#include "Page.h"
#include "WebElement.h"
#include "WebFirstShow.h"
#include "WebPageFit.h"

namespace {

class TWebForm : public TWebElement {
public:
  TWebForm() : TWebElement("form") {}
  std::string Caption;
  bool Shown = false;
};

TWebForm& FormOf(TWebElement* element) { return *static_cast<TWebForm*>(element); }

} // namespace

TForm::TForm() : TWinControl(nullptr, new TWebForm) {}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  FormOf(FWidget).Caption = caption;
  nerim_form_set_title(FWidget->Id(), caption.c_str());
}

std::string TForm::Caption() const { return FormOf(FWidget).Caption; }

// The page places the form itself; a desktop position means nothing there.
void TForm::SetPosition(int, int) {}

void TForm::SetClientSize(int width, int height) { SetBounds(0, 0, width, height); }

int TForm::ClientWidth() const { return Width(); }

int TForm::ClientHeight() const { return Height(); }

TRect TForm::FrameBounds() const {
  TRect frame;
  nerim_form_frame(FWidget->Id(), &frame.Left);
  return frame;
}

// In the form's pixels, as the page shows everything at the form's scale.
TRect TForm::ScreenArea() const { return PageView(); }

double TForm::DeviceScaleInView() const { return ::DeviceScaleInView(*this); }

void TForm::KeepDeviceScaleAtLeast(double scale) { ::KeepDeviceScaleAtLeast(*this, scale); }

void TForm::SetMenu(TMainMenu* menu) {
  FMenu = menu;
  nerim_element_set_parent(menu->Bar()->Id(), FWidget->Id());
}

// As a desktop window does before it is first shown: the aligned controls take their final
// sizes, the tab order is set, the first activation follows, then the first paint.
void TForm::Show() {
  if (FormOf(FWidget).Shown) return;
  FormOf(FWidget).Shown = true;
  ResizeContainers();
  std::vector<TControl*> stops;
  AppendTabStops(stops);
  for (std::size_t i = 0; i < stops.size(); ++i)
    nerim_element_set_tab_index(stops[i]->Handle()->Id(), int(i + 1));
  if (FMenu) {
    const std::vector<TShortCut> keys = FMenu->KeysTaken();
    const std::vector<int> codes(keys.begin(), keys.end());
    nerim_page_take_keys(codes.data(), int(codes.size()), 1);
  }
  const std::vector<TShortCut> fieldKeys = TUpDown::KeysTaken();
  const std::vector<int> fieldCodes(fieldKeys.begin(), fieldKeys.end());
  nerim_page_field_keys(fieldCodes.data(), int(fieldCodes.size()));
  nerim_form_show(FWidget->Id(), 1);
  FitPage(*this);
  if (!stops.empty()) stops.front()->SetFocus();
  FireEvent(OnActivate, this);
  FireEvent(OnPaint, this);
  PaintBoxes();
}

void TForm::Close() {
  TCloseAction action = TCloseAction::caFree;
  const bool answered = CallGuarded([&] {
    if (OnClose) OnClose(this, action);
  });
  if (!answered || action == TCloseAction::caNone) return;
  if (Application->MainForm() == this) Application->Terminate();
}

TWebElement* TForm::Window() const { return FWidget; }
