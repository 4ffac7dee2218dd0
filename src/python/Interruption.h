// Ctrl-C during a long call. Python runs its signal handlers only between byte codes, and a call
// into the model computes for minutes without the GIL, so the call itself must look for signals:
// every 50 ms or so it takes the GIL back for a moment and lets the handlers run. A handler that
// raises (KeyboardInterrupt) ends the call with that exception.
#pragma once

#include <chrono>

class TInterruption {
public:
  // Cheap enough to call after every chronon. Throws pybind11::error_already_set when a signal
  // handler raised.
  void Check();

  static constexpr std::chrono::milliseconds Interval{50};

private:
  std::chrono::steady_clock::time_point FNext = std::chrono::steady_clock::now() + Interval;
};
