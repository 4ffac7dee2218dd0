// Labels, edit fields, check boxes and push buttons. Texts are UTF-8.
#pragma once

#include "Controls.h"

#include <string>
#include <string_view>

class TUpDown;

// Sizes itself to its caption.
class TLabel : public TControl {
public:
  explicit TLabel(TComponent* owner);
  // A caption equal to the current one changes nothing, and a new one is drawn without laying
  // text out and without allocating, which matters to counters rewritten in every board update.
  // The label takes the size of a new caption when it is presented.
  void SetCaption(std::string_view caption);
  std::string Caption() const;

private:
  void AdjustBounds() override;
};

// A single-line edit field. OnChange fires on every change of its text: typed, pasted, set by the
// program or by its up-down.
class TEdit : public TControl {
public:
  explicit TEdit(TComponent* owner);
  ~TEdit() override;
  void SetText(const std::string& text);
  std::string Text() const;
  // A touch screen's keyboard then opens with its digits; any text may still be typed.
  void SetPrefersDigits(bool prefers);
  TNotifyEvent OnChange;

private:
  friend class TUpDown;
  bool TabStop() const override { return true; }
  TUpDown* FUpDown = nullptr; // Up and Down in the field move it
};

class TCheckBox : public TControl {
public:
  explicit TCheckBox(TComponent* owner);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetChecked(bool checked);
  bool Checked() const;

private:
  bool TabStop() const override { return true; }
};

// Never a default or cancel button.
class TButton : public TControl {
public:
  explicit TButton(TComponent* owner);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  TNotifyEvent OnClick;

private:
  bool TabStop() const override { return true; }
};
