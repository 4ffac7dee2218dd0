/*
 * Measures the page's view and the form's frame, lets the core's fitting work out scale and
 * position, and keeps the result in Fitted for PageView to hand out. RefitPage fits the form
 * before it moves the picture windows, because they are held to the view that this fit has just
 * stored.
 */
#include "WebPageFit.h"

#include "Forms.h"
#include "Page.h"
#include "PageFit.h"
#include "WebElement.h"
#include "WebFirstShow.h"

namespace {

TPageFit Fitted;
bool Placed = false; // once the form is shown
double SmallestDeviceScale = 0;

struct TViewAndFrame {
  TRect View;
  TRect Frame;
};

TViewAndFrame Measured(const TForm& form) {
  TViewAndFrame measured;
  nerim_page_area(&measured.View.Left);
  nerim_form_frame(form.Window()->Id(), &measured.Frame.Left);
  return measured;
}

} // namespace

void FitPage(TForm& form) {
  const auto [view, frame] = Measured(form);
  if (frame.IsEmpty()) return; // nothing to place yet
  Placed = true;
  Fitted = FitIntoView(view, frame.Right - frame.Left, frame.Bottom - frame.Top,
                       nerim_page_pixel_ratio(), SmallestDeviceScale);
  nerim_page_fit(form.Window()->Id(), Fitted.Scale, Fitted.Left, Fitted.Top);
}

double DeviceScaleInView(const TForm& form) {
  const auto [view, frame] = Measured(form);
  return LargestDeviceScaleInView(view, frame.Right - frame.Left, frame.Bottom - frame.Top,
                                  nerim_page_pixel_ratio());
}

void KeepDeviceScaleAtLeast(TForm& form, double scale) {
  SmallestDeviceScale = scale;
  // Refits only when the scale in force falls short: at scale 1.5 and pixel ratio 2 the form has 3
  // device pixels to each of its own, so 2.5 changes nothing and 3.5 refits.
  if (Placed && Fitted.Scale * nerim_page_pixel_ratio() < scale) RefitPage();
}

void RefitPage() {
  TForm* form = Application->MainForm();
  if (!form) return;
  FitPage(*form);
  KeepPictureWindowsInView();
  PaintBoxes();
}

const TRect& PageView() { return Fitted.View; }
