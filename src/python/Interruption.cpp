#include "Interruption.h"

#include "WithoutGil.h"

#include <pybind11/pybind11.h>

// The GIL is taken while an ocean's lock may be held: that cannot deadlock, since no thread ever
// waits for an ocean's lock while it holds the GIL.
void TInterruption::Check() {
  const auto now = std::chrono::steady_clock::now();
  if (now < FNext) return;
  FNext = now + Interval;
  if (PythonEnding()) WaitForTheEnd();
  const pybind11::gil_scoped_acquire gil;
  if (PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
}
