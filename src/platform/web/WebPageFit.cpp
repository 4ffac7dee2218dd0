#include "WebPageFit.h"

#include "Forms.h"
#include "Page.h"
#include "PageFit.h"
#include "WebElement.h"
#include "WebFirstShow.h"

namespace {

TPageFit Fitted;

} // namespace

void FitPage(TForm& form) {
  TRect view, frame;
  nerim_page_area(&view.Left);
  nerim_form_frame(form.Window()->Id(), &frame.Left);
  if (frame.IsEmpty()) return; // not shown yet
  Fitted = FitIntoView(view, frame.Right - frame.Left, frame.Bottom - frame.Top,
                       nerim_page_pixel_ratio());
  nerim_page_fit(form.Window()->Id(), Fitted.Scale, Fitted.Left, Fitted.Top);
}

void RefitPage() {
  TForm* form = Application->MainForm();
  if (!form) return;
  FitPage(*form);
  KeepPictureWindowsInView();
  PaintBoxes();
}

const TRect& PageView() { return Fitted.View; }
