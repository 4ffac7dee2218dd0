// Visible controls. A control lies in its parent's client area at Left, Top with Width × Height;
// an aligned control follows its parent's size (Right: full height at the right edge; Client: the
// rest). Each control wraps one native widget, which only the platform's sources see. The tree of
// controls, their alignment and their tab order are kept here, the same for every backend; the
// backend only places the native widgets as told.
#pragma once

#include "Classes.h"
#include "Graphics.h"
#include "NativeHandles.h"

enum class TAlign { alNone, alRight, alClient };

struct TFont {
  TColor Color = clBlack; // the family and size are the application's
};

class TWinControl;

class TControl : public TComponent {
public:
  // Takes the widget; the widget may also go earlier, with its parent widget.
  TControl(TComponent* owner, TNativeWidget* widget);
  ~TControl() override;

  void SetParent(TWinControl* parent);
  TWinControl* Parent() const { return FParent; }
  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetAlign(TAlign align);
  TAlign Align() const { return FAlign; }
  void SetFontColor(TColor color);
  void SetTabOrder(int order); // among the tab stops of the same parent
  int TabOrder() const { return FTabOrder; }
  bool Focused() const;
  void SetFocus();

  TNativeWidget* Handle() const { return FWidget; } // for the platform and its tests

protected:
  TNativeWidget* FWidget;

private:
  friend class TWinControl;
  // Controls that size themselves to their content do it here, after every SetBounds.
  virtual void AdjustBounds() {}
  // Whether Tab visits the control: fields, check boxes and buttons do; labels, paint boxes,
  // up-downs and panels do not (a panel's children may).
  virtual bool TabStop() const { return false; }
  // The backend's part: puts the native widget into the parent's (or takes it out), and lets it go.
  void ShowInParent();
  void ReleaseNative();

  TWinControl* FParent = nullptr;
  TAlign FAlign = TAlign::alNone;
  int FTabOrder = -1;
};

// A control that holds other controls and lays out the aligned ones when its size changes.
class TWinControl : public TControl {
public:
  TWinControl(TComponent* owner, TNativeWidget* widget);
  ~TWinControl() override;

  void SetColor(TColor color);
  TNotifyEvent OnResize;

  // Lays out the aligned children and fires OnResize; the platform calls it on every size change.
  void Resized();
  // The tab stops below this control, in tab order, parents before their children.
  void AppendTabStops(std::vector<TControl*>& stops) const;

private:
  friend class TControl;
  void AlignControls();

  std::vector<TControl*> FChildren;
};
