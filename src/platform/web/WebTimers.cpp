// The timer as the page's interval timer, whose ticks are queued with the page's other events.
#include "Page.h"
#include "Timers.h"
#include "WebElement.h"

class TWebTimer : public TWebElement {
public:
  explicit TWebTimer(TTimer& timer) : TWebElement("timer"), Timer(timer) {}
  // Stops the ticking while the page's element still exists; the base destructor destroys it
  // afterwards.
  ~TWebTimer() override { nerim_timer_stop(Id()); }

  void Dispatch(const TWebEvent& event) override {
    // A tick queued before the timer was disabled can still arrive, so Running is tested again
    // here.
    if (event.Kind == TWebEventKind::Timer && Running) FireEvent(Timer.OnTimer, &Timer);
  }

  // A disabled timer only remembers its new interval, which SetEnabled passes on later.
  void Restart() {
    if (Running) nerim_timer_start(Id(), int(Interval));
  }

  TTimer& Timer;
  std::uint32_t Interval = 1000;
  bool Running = false;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), FTimer(new TWebTimer(*this)) {}

TTimer::~TTimer() { delete FTimer; }

void TTimer::SetInterval(std::uint32_t milliseconds) {
  FTimer->Interval = milliseconds;
  FTimer->Restart();
}

void TTimer::SetEnabled(bool enabled) {
  // Enabling a running timer again leaves its current period undisturbed.
  if (enabled == FTimer->Running) return;
  FTimer->Running = enabled;
  if (enabled)
    nerim_timer_start(FTimer->Id(), int(FTimer->Interval));
  else
    nerim_timer_stop(FTimer->Id());
}

bool TTimer::Enabled() const { return FTimer->Running; }
