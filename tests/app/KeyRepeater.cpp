#include "KeyRepeater.h"

#include "FormFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
// The X server's defaults.
constexpr std::chrono::milliseconds RepeatDelay{660};
constexpr std::chrono::milliseconds RepeatInterval{40};
} // namespace

TKeyRepeater::TKeyRepeater(int qtKey, std::chrono::milliseconds held) : FKey(qtKey), FHeld(held) {
  QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
}

void TKeyRepeater::Start(std::function<void()> onRelease) {
  FOnRelease = std::move(onRelease);
  FClock.start();
  FNextRepeat = RepeatDelay;
  Post(true, false);
  FTimer.start(RepeatInterval);
}

// A late tick catches up on the repeats it missed, as the X server's queue would hold them, so
// the number of presses depends on the time held alone.
void TKeyRepeater::Tick() {
  const std::chrono::milliseconds elapsed{FClock.elapsed()};
  for (; FNextRepeat <= elapsed && FNextRepeat < FHeld; FNextRepeat += RepeatInterval) {
    Post(false, true);
    Post(true, true);
  }
  if (elapsed < FHeld) return;
  FTimer.stop();
  Post(false, false);
  FReleased = true;
  if (FOnRelease) FOnRelease();
}

void TKeyRepeater::Post(bool press, bool autoRepeat) {
  const QEvent::Type type = press ? QEvent::KeyPress : QEvent::KeyRelease;
  QCoreApplication::postEvent(KeyTarget(),
                              new QKeyEvent(type, FKey, Qt::NoModifier, QString(), autoRepeat));
  if (press) ++FPresses;
}
