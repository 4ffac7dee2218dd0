#include "WebEvents.h"

#include "Forms.h"
#include "Menus.h"
#include "Page.h"
#include "WebDownloads.h"

#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;
constexpr auto FrameInterval = std::chrono::microseconds(16667);
TClock::time_point LastYield{};

// A shortcut acts through the main form's menu, wherever the focus is in the page.
void PerformShortCut(int code) {
  const TForm* form = Application->MainForm();
  if (!form || !form->Menu()) return;
  if (TMenuItem* item = form->Menu()->FindShortCut(TShortCut(code))) item->Click();
}

// What the user did before the program ended may still be queued when it ends, e.g. a start right
// behind "Ende"; dispatched, it would start a run in a program that has ended, and the page would
// never say so. Timers and the page's own changes still reach the program.
bool IsUserInput(TWebEventKind kind) {
  return kind == TWebEventKind::Click || kind == TWebEventKind::Change ||
         kind == TWebEventKind::Key || kind == TWebEventKind::Step || kind == TWebEventKind::Choice;
}

} // namespace

int DispatchEvents(int dialog) {
  int answer = -1;
  TWebEvent event;
  int idAndDetail[2];
  while ((event.Kind = TWebEventKind(nerim_next_event(idAndDetail))) != TWebEventKind::None) {
    event.Element = idAndDetail[0];
    event.Detail = idAndDetail[1];
    if (event.Kind == TWebEventKind::DialogClosed && event.Element == dialog) {
      answer = event.Detail;
      break;
    }
    if (Application->Terminated() && IsUserInput(event.Kind)) continue;
    if (event.Kind == TWebEventKind::Key)
      PerformShortCut(event.Detail);
    else if (TWebElement* element = TWebElement::Find(event.Element))
      element->Dispatch(event);
  }
  OfferDownloads();
  return answer;
}

void WaitForEvents() {
  nerim_wait(-1);
  LastYield = TClock::now();
}

void YieldIfFrameDue() {
  const TClock::time_point now = TClock::now();
  if (now - LastYield < FrameInterval) return;
  nerim_yield();
  LastYield = TClock::now();
}
