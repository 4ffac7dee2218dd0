// The model computes without the GIL, so that other Python threads run on meanwhile, and two
// threads with oceans of their own use two processors.
#pragma once

#include <pybind11/pybind11.h>

// work must create and touch no Python object.
template <class TWork> auto WithoutGil(TWork work) {
  const pybind11::gil_scoped_release released;
  return work();
}
