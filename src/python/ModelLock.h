// The model keeps its settings and its random generator in process-wide globals, so every use of
// it from Python goes through one lock. The GIL is let go before the lock is taken and taken back
// only after the lock is free: a thread waiting for the model keeps no other Python thread
// waiting. A call that holds the model may take the GIL for a moment (to let Ctrl-C through), as
// no thread ever waits for the model while it holds the GIL. A forked child (multiprocessing)
// starts with the lock free, whatever the parent's other threads were doing.
#pragma once

#include <mutex>
#include <pybind11/pybind11.h>

std::mutex& ModelMutex();

// work runs without the GIL, so it must create and touch no Python object.
template <class TWork> auto WithModel(TWork work) {
  const pybind11::gil_scoped_release released;
  const std::lock_guard lock(ModelMutex());
  return work();
}
