// Labels, fields, check boxes and buttons as the page's own span, input, checkbox and button.
#include "ComCtrls.h"
#include "Page.h"
#include "Presentation.h"
#include "StdCtrls.h"
#include "WebElement.h"

namespace {

// A caption is handed to the page when the label is presented, so that a run's counters reach
// the page once a frame.
class TWebLabel : public TWebElement, public TPresentable {
public:
  TWebLabel() : TWebElement("label") {}

  void SetCaption(std::string_view caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    RequestPresentation();
  }
  const std::string& Caption() const { return FCaption; }

private:
  void Present() override { SetText(FCaption); }

  std::string FCaption;
};

// A field with an up-down hands it the keys fields take; a typed change fires OnChange.
class TWebEdit : public TWebElement {
public:
  TWebEdit(TEdit& edit, TUpDown* const& upDown) : TWebElement("edit"), Edit(edit), UpDown(upDown) {}

  void Dispatch(const TWebEvent& event) override {
    if (event.Kind == TWebEventKind::Change) FireEvent(Edit.OnChange, &Edit);
    if (event.Kind == TWebEventKind::FieldKey && UpDown) UpDown->KeyDown(TShortCut(event.Detail));
  }

private:
  TEdit& Edit;
  TUpDown* const& UpDown;
};

class TWebButton : public TWebElement {
public:
  explicit TWebButton(TButton& button) : TWebElement("button"), Button(button) {}

  void Dispatch(const TWebEvent& event) override {
    if (event.Kind == TWebEventKind::Click) FireEvent(Button.OnClick, &Button);
  }

private:
  TButton& Button;
};

TWebLabel* AsLabel(TWebElement* element) { return static_cast<TWebLabel*>(element); }

} // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, new TWebLabel) {}

void TLabel::SetCaption(std::string_view caption) { AsLabel(FWidget)->SetCaption(caption); }

std::string TLabel::Caption() const { return AsLabel(FWidget)->Caption(); }

// The page sizes a label to its caption itself.
void TLabel::AdjustBounds() {}

TEdit::TEdit(TComponent* owner) : TControl(owner, new TWebEdit(*this, FUpDown)) {}

TEdit::~TEdit() {
  if (FUpDown) FUpDown->FAssociate = nullptr;
}

// As typing does, a new text fires OnChange; the same text again changes nothing.
void TEdit::SetText(const std::string& text) {
  if (text == Text()) return;
  FWidget->SetText(text);
  FireEvent(OnChange, this);
}

std::string TEdit::Text() const { return FWidget->Text(); }

void TEdit::SetPrefersDigits(bool prefers) {
  nerim_element_set_input_mode(FWidget->Id(), prefers ? "numeric" : "text");
}

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, new TWebElement("checkbox")) {}

void TCheckBox::SetCaption(const std::string& caption) { FWidget->SetText(caption); }

std::string TCheckBox::Caption() const { return FWidget->Text(); }

void TCheckBox::SetChecked(bool checked) { nerim_element_set_checked(FWidget->Id(), checked); }

bool TCheckBox::Checked() const { return nerim_element_checked(FWidget->Id()) != 0; }

TButton::TButton(TComponent* owner) : TControl(owner, new TWebButton(*this)) {}

void TButton::SetCaption(const std::string& caption) { FWidget->SetText(caption); }

std::string TButton::Caption() const { return FWidget->Text(); }
