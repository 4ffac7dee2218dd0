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
