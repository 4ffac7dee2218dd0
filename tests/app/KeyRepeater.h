// A key held down, as X11 delivers it: one press, and after the repeat delay a release and a press
// flagged as auto-repeated at the repeat rate, until the final release. The events are posted from
// a timer, so they arrive through whichever dispatch runs at the time, the message loop's or a run
// loop's.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <functional>

class TKeyRepeater {
public:
  TKeyRepeater(int qtKey, std::chrono::milliseconds held);
  // The callback runs once the final release has been posted.
  void Start(std::function<void()> onRelease = {});
  bool Released() const { return FReleased; }
  int Presses() const { return FPresses; }

private:
  void Tick();
  void Post(bool press, bool autoRepeat);

  int FKey;
  std::chrono::milliseconds FHeld;
  QTimer FTimer;
  QElapsedTimer FClock;
  std::function<void()> FOnRelease;
  std::chrono::milliseconds FNextRepeat;
  int FPresses = 0;
  bool FReleased = false;
};
