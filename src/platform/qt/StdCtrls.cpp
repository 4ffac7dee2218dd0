/*
 * Puts labels, edit fields, check boxes and buttons on Qt widgets. Each constructor creates the
 * widget and hands it to TControl; the methods reach it through FWidget, cast back to the type
 * created there. Texts and states are read back from the widget, and Qt's signals arrive as
 * OnChange and OnClick.
 */
#include "StdCtrls.h"

#include "ComCtrls.h"
#include "KeyCodes.h"
#include "LabelWidget.h"
#include "QtBridge.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUtf8StringView>

namespace {

// A field with an up-down hands it its keys first.
class TEditWidget : public QLineEdit {
public:
  // Keeps a reference to the pointer, not its value, so an up-down attached or detached later
  // counts from the next key. The pointer is not read here, while the field's base is still being
  // built.
  explicit TEditWidget(TUpDown* const& upDown) : UpDown(upDown) {}

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!UpDown || !UpDown->KeyDown(KeyPressOf(*event).Code)) QLineEdit::keyPressEvent(event);
  }

private:
  TUpDown* const& UpDown;
};

QPushButton* NewButton() {
  auto* button = new QPushButton;
  // In a QDialog a push button is auto-default, and Enter could press it.
  button->setAutoDefault(false);
  return button;
}

// These casts check nothing: each holds only for the widget its control's constructor made.
TLabelWidget* AsLabel(QWidget* widget) { return static_cast<TLabelWidget*>(widget); }
QLineEdit* AsLineEdit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }
QCheckBox* AsCheckBox(QWidget* widget) { return static_cast<QCheckBox*>(widget); }
QPushButton* AsButton(QWidget* widget) { return static_cast<QPushButton*>(widget); }

} // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, new TLabelWidget) {}

void TLabel::SetCaption(std::string_view caption) { AsLabel(FWidget)->SetCaption(caption); }

std::string TLabel::Caption() const { return AsLabel(FWidget)->Caption(); }

void TLabel::AdjustBounds() { FWidget->adjustSize(); }

TEdit::TEdit(TComponent* owner) : TControl(owner, new TEditWidget(FUpDown)) {
  // textChanged comes for SetText as well as for typing, but not when the text stays the same.
  QObject::connect(AsLineEdit(FWidget), &QLineEdit::textChanged,
                   [this] { FireEvent(OnChange, this); });
}

TEdit::~TEdit() {
  // The up-down may outlive the field and must not keep pointing at it.
  if (FUpDown) FUpDown->FAssociate = nullptr;
}

void TEdit::SetText(const std::string& text) { AsLineEdit(FWidget)->setText(ToQString(text)); }

std::string TEdit::Text() const { return FromQString(AsLineEdit(FWidget)->text()); }

void TEdit::SetPrefersDigits(bool prefers) {
  // Only a hint to the input method: letters are still accepted.
  AsLineEdit(FWidget)->setInputMethodHints(prefers ? Qt::ImhPreferNumbers : Qt::ImhNone);
}

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, new QCheckBox) {}

void TCheckBox::SetCaption(const std::string& caption) {
  AsCheckBox(FWidget)->setText(ToQString(caption));
}

std::string TCheckBox::Caption() const { return FromQString(AsCheckBox(FWidget)->text()); }

void TCheckBox::SetChecked(bool checked) { AsCheckBox(FWidget)->setChecked(checked); }

bool TCheckBox::Checked() const { return AsCheckBox(FWidget)->isChecked(); }

TButton::TButton(TComponent* owner) : TControl(owner, NewButton()) {
  QObject::connect(AsButton(FWidget), &QPushButton::clicked, [this] { FireEvent(OnClick, this); });
}

void TButton::SetCaption(const std::string& caption) {
  AsButton(FWidget)->setText(ToQString(caption));
}

std::string TButton::Caption() const { return FromQString(AsButton(FWidget)->text()); }
