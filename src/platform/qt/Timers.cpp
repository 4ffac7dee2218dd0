/*
 * Fires OnTimer at each timeout of a Qt timer, repeatedly until it is disabled.
 */
#include "Timers.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner) : TComponent(owner), FTimer(new QTimer) {
  QObject::connect(FTimer, &QTimer::timeout, [this] { FireEvent(OnTimer, this); });
}

TTimer::~TTimer() { delete FTimer; }

void TTimer::SetInterval(std::uint32_t milliseconds) { FTimer->setInterval(int(milliseconds)); }

void TTimer::SetEnabled(bool enabled) {
  if (enabled) {
    // Enabling a timer that already runs starts its interval anew.
    FTimer->start();
  } else {
    FTimer->stop();
  }
}

bool TTimer::Enabled() const { return FTimer->isActive(); }
