// The timer component: OnTimer every Interval milliseconds while enabled, dispatched with the
// window's other messages (inside a run loop's ProcessMessages too).
#pragma once

#include "Classes.h"
#include "NativeHandles.h"

#include <cstdint>

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  void SetInterval(std::uint32_t milliseconds);
  void SetEnabled(bool enabled);
  bool Enabled() const;
  TNotifyEvent OnTimer;

private:
  TNativeTimer* FTimer;
};
