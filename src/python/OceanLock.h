// Calls on one Ocean take turns, as calls on one NumPy random generator do: each holds the
// ocean's own lock while it works on the cells, so that two threads never work on the same ocean
// at once, while threads with oceans of their own never wait for each other. The GIL is let go
// before the lock is waited for, so a thread waiting for an ocean keeps no other Python thread
// waiting, and the wait itself lets Ctrl-C through. A call that holds an ocean may take the GIL
// for a moment (to let Ctrl-C through), as no thread ever waits for an ocean while it holds the
// GIL.
//
// A forked child (os.fork, multiprocessing) has only the thread that forked: an ocean that another
// thread held at the fork is free in the child, unless that thread was changing it. Then the
// child's copy may stand halfway through a chronon, and every call on it raises RuntimeError.
#pragma once

#include "WithoutGil.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class TOceanLock {
public:
  TOceanLock();
  TOceanLock(const TOceanLock&) = delete;
  TOceanLock& operator=(const TOceanLock&) = delete;

  // work runs without the GIL and with the ocean to itself; it must create and touch no Python
  // object. A change may end by throwing, and must leave the ocean between chronons when it does.
  template <class TWork> auto Reading(TWork work) { return Hold(false, work); }
  template <class TWork> auto Changing(TWork work) { return Hold(true, work); }

private:
  // Marks a change for as long as it is under way, however it ends.
  class TChangeMark {
  public:
    TChangeMark(std::atomic<bool>& changing, bool on) : FChanging(changing), FOn(on) {
      if (FOn) FChanging = true;
    }
    ~TChangeMark() {
      if (FOn) FChanging = false;
    }
    TChangeMark(const TChangeMark&) = delete;
    TChangeMark& operator=(const TChangeMark&) = delete;

  private:
    std::atomic<bool>& FChanging;
    bool FOn;
  };

  template <class TWork> auto Hold(bool changing, TWork work) {
    TakeOverAfterFork();
    return WithoutGil([&] {
      Acquire();
      const std::lock_guard lock(FMutex, std::adopt_lock);
      const TChangeMark mark(FChanging, changing);
      return work();
    });
  }

  // Called with the GIL, which keeps the child's other threads out while it takes the lock over.
  void TakeOverAfterFork();
  // Waits without the GIL; throws pybind11::error_already_set when Ctrl-C ends the wait.
  void Acquire();

  std::timed_mutex FMutex;
  std::atomic<bool> FChanging = false;
  // How many forks lay behind this process when the lock was made or last taken over.
  std::uint32_t FForks;
};
