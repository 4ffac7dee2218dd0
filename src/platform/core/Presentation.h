// Pacing what the program shows. A run loop sets the counters' captions and the board's picture
// thousands of times a second, and handing each of them to the window system costs more than
// computing a chronon, while a screen shows about sixty pictures a second. So a control that has
// something new to show only notes it; while program code runs, the window system is asked to
// show the latest state of every noted control at most once a display frame, and at once when the
// outermost event handler returns and when the application waits for events. Outside any handler
// a control shows at once, since nothing follows that could take its place.
#pragma once

#include <chrono>

using TPresentationClock = std::chrono::steady_clock;

class TPresentable {
public:
  TPresentable() = default;
  TPresentable(const TPresentable&) = delete; // listed by address while it has something to show
  TPresentable& operator=(const TPresentable&) = delete;

protected:
  ~TPresentable();
  // Shows the latest state at the next opportunity; outside any handler, at once.
  void RequestPresentation();

private:
  friend class TPresentation;
  // Hands the latest state to the window system.
  virtual void Present() = 0;

  bool FRequested = false;
};

class TPresentation {
public:
  // Has the window system put on the screen what the controls handed it; each backend's own.
  static void FlushPresentation();
  // What every noted control has to show goes to the screen now.
  static void PresentAll();
  // The same, if a display frame has passed since the last presentation.
  static void PresentIfFrameDue();

  // Marks the run of an event handler; when the outermost one returns, everything is presented.
  class THandlerScope {
  public:
    THandlerScope() { ++Depth; }
    ~THandlerScope();
    THandlerScope(const THandlerScope&) = delete; // marks one stretch of the call stack
    THandlerScope& operator=(const THandlerScope&) = delete;
  };

  // The clock that frames are timed by, and the length of a frame: the screen's refresh rate, as
  // the application finds it when it starts. Tests stop time with a clock of their own.
  using TNow = TPresentationClock::time_point (*)();
  static void SetClock(TNow now) { Now = now; }
  static void SetFrameInterval(TPresentationClock::duration interval) { FrameInterval = interval; }
  static TPresentationClock::duration Frame() { return FrameInterval; }

private:
  friend class TPresentable;
  static void Note(TPresentable& item);
  static void Forget(TPresentable& item);

  static inline int Depth = 0;
  static inline bool Presenting = false;
  static inline TNow Now = &TPresentationClock::now;
  // Sixty pictures a second, until the screen tells its own rate.
  static inline TPresentationClock::duration FrameInterval = std::chrono::microseconds(16'667);
  static inline TPresentationClock::time_point LastPresentation{};
};
