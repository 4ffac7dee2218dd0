// The up-down as two small buttons beside its field, kept out of the tab order as on the desktop.
#include "ComCtrls.h"
#include "WebElement.h"

namespace {

class TWebUpDown : public TWebElement {
public:
  explicit TWebUpDown(TUpDown& upDown) : TWebElement("updown"), UpDown(upDown) {}

  void Dispatch(const TWebEvent& event) override {
    if (event.Kind == TWebEventKind::Step) UpDown.Step(event.Detail);
  }

private:
  TUpDown& UpDown;
};

} // namespace

TUpDown::TUpDown(TComponent* owner) : TControl(owner, new TWebUpDown(*this)) {}
