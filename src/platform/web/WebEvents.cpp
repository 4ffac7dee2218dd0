#include "WebEvents.h"

#include "Forms.h"
#include "Page.h"
#include "PictureWindow.h"
#include "Presentation.h"
#include "WebDownloads.h"
#include "WebFiles.h"
#include "WebFirstShow.h"
#include "WebPageFit.h"

namespace {

TPresentationClock::time_point LastYield{};

// A key goes to the form of the window it was pressed in: a picture window's owner, or the main
// form.
void DispatchKey(const TWebEvent& event) {
  auto* picture = const_cast<TPictureWindow*>(TPictureWindow::Of(TWebElement::Find(event.Element)));
  auto* form = picture ? dynamic_cast<TForm*>(picture->Owner()) : Application->MainForm();
  if (!form) return;
  if (event.Kind == TWebEventKind::Key)
    form->KeyDown({TShortCut(event.Detail), char32_t(event.Text)}, picture);
  else
    form->KeyUp(TShortCut(event.Detail), picture);
}

// What the user did before the program ended may still be queued when it ends, e.g. a start right
// behind "Ende"; dispatched, it would start a run in a program that has ended, and the page would
// never say so. Timers and the page's own changes still reach the program, but an ended program
// paints no more.
bool IsUserInput(TWebEventKind kind) {
  return kind == TWebEventKind::Click || kind == TWebEventKind::Change ||
         kind == TWebEventKind::Key || kind == TWebEventKind::KeyUp ||
         kind == TWebEventKind::Step || kind == TWebEventKind::Choice ||
         kind == TWebEventKind::Uncovered || kind == TWebEventKind::Pointer ||
         kind == TWebEventKind::Drop || kind == TWebEventKind::FieldKey;
}

} // namespace

int DispatchEvents(int dialog) {
  int answer = -1;
  TWebEvent event;
  int fields[3];
  while ((event.Kind = TWebEventKind(nerim_next_event(fields))) != TWebEventKind::None) {
    event.Element = fields[0];
    event.Detail = fields[1];
    event.Text = fields[2];
    if (event.Kind == TWebEventKind::DialogClosed && event.Element == dialog) {
      answer = event.Detail;
      break;
    }
    if (Application->Terminated() && IsUserInput(event.Kind)) continue;
    if (event.Kind == TWebEventKind::Key || event.Kind == TWebEventKind::KeyUp)
      DispatchKey(event);
    else if (event.Kind == TWebEventKind::Uncovered)
      PaintBoxes();
    else if (event.Kind == TWebEventKind::Viewport)
      RefitPage();
    else if (event.Kind == TWebEventKind::Drop)
      DispatchDrop(event.Detail == 1);
    else if (TWebElement* element = TWebElement::Find(event.Element))
      element->Dispatch(event);
  }
  OfferDownloads();
  return answer;
}

void WaitForEvents() {
  nerim_wait(-1);
  LastYield = TPresentationClock::now();
}

void YieldIfFrameDue() {
  if (TPresentationClock::now() - LastYield < TPresentation::Frame()) return;
  nerim_yield();
  LastYield = TPresentationClock::now();
}
