// A window of its own beside the forms, resizable, that shows a picture the program draws into a
// bitmap at the size of its picture area, with a status line below. It has no menu; its close box
// only hides it.
#pragma once

#include "Classes.h"
#include "Graphics.h"
#include "Keys.h"
#include "NativeHandles.h"
#include "Placement.h"
#include "PointerInput.h"

#include <string>
#include <vector>

// A key the picture takes, as its code with the modifiers held.
using TKeyEvent = std::function<void(TObject* sender, TShortCut key)>;

template <class TTarget>
TKeyEvent Bind(TTarget* target, void (TTarget::*method)(TObject*, TShortCut)) {
  return [target, method](TObject* sender, TShortCut key) { (target->*method)(sender, key); };
}

class TPictureWindow : public TComponent {
public:
  // The smallest its picture and status line take together, whatever frame a backend draws around
  // them: room enough for three plots and their words.
  static constexpr int SmallestWidth = 480;
  static constexpr int SmallestHeight = 300;

  explicit TPictureWindow(TComponent* owner);
  ~TPictureWindow() override;

  void SetCaption(const std::string& caption);
  // A window of few things may be smaller than the default smallest size.
  void SetSmallestSize(int width, int height);
  // A choice beside the status line, of how the picture is to be drawn; none until set.
  void SetChoices(const std::vector<std::string>& choices);
  void SetChoice(int index);
  int Choice() const; // -1 without choices
  void SetStatus(const std::string& status);
  std::string Status() const;
  // The whole window on the screen, its frame included; the frame is known before the window is
  // first shown, so that it can be placed before it appears.
  void SetFrameBounds(const TRect& bounds);
  TRect FrameBounds() const;
  TFrameMargins FrameMargins() const;
  // Show also restores a minimised window and raises it; a minimised one is not Visible.
  void Show();
  void Hide();
  // Hidden as by its close box: OnHide follows.
  void Close() {
    Hide();
    FireEvent(OnHide, this);
  }
  bool Visible() const;

  // The size a picture should have to fill the picture area now, in the screen's own pixels, so
  // that it is shown pixel for pixel on a scaled screen too.
  int PictureWidth() const;
  int PictureHeight() const;
  // How many of those pixels a pixel of the forms' layout takes (1.5 on a screen scaled by 1.5):
  // the factor to draw texts and lines by, so that they come out as large as the forms' own.
  double PictureScale() const;
  // Shows the bitmap, of the size above, at the picture area's top left; it must live until the
  // next Draw.
  void Draw(const TBitmap& bitmap);

  // The keys the picture itself takes while its window has the keyboard, each with its
  // modifiers: they go to OnKey, unless a shortcut of the owner's menu takes them first.
  void SetKeys(const std::vector<TShortCut>& keys);
  bool TakesKey(TShortCut key) const;
  void KeyDown(TShortCut key);

  TNotifyEvent OnResize; // the picture area has a new size
  TNotifyEvent OnHide;   // hidden by its close box, Esc or Close
  TNotifyEvent OnChoice; // the user chose another entry
  // Pointers on the picture, in the forms' layout units from its top left.
  TPointerHandler OnPointer;
  TKeyEvent OnKey;

  TPointerInput& Pointer() { return FPointer; } // for the backends

  TNativeWidget* Handle() const { return FWindow; } // for the platform and its tests
  // The picture window whose window this is, or nothing.
  static const TPictureWindow* Of(const TNativeWidget* window);

private:
  TNativeWidget* FWindow;
  class TPictureArea* FArea;
  TNativeLabel* FStatus;
  TNativeChoice* FChoice;
  std::vector<TShortCut> FKeys;
  TPointerInput FPointer{*this, OnPointer};
};
