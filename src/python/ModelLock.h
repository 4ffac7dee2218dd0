// The model keeps its settings and its random generator in process-wide globals, so every use of
// it from Python goes through one lock. The GIL is let go before the lock is taken and taken back
// only after the lock is free: a thread waiting for the model keeps no other Python thread
// waiting, and no thread ever holds one of the two while it waits for the other.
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
