// NumPy arrays over vectors the module computed: the array takes the vector over rather than
// copying it.
#pragma once

#include <memory>
#include <pybind11/numpy.h>
#include <vector>

template <class TValue>
pybind11::array_t<TValue> OwnedArray(std::vector<TValue> values,
                                     std::vector<pybind11::ssize_t> shape) {
  auto owned = std::make_unique<std::vector<TValue>>(std::move(values));
  const TValue* data = owned->data();
  const pybind11::capsule owner(owned.get(),
                                [](void* kept) { delete static_cast<std::vector<TValue>*>(kept); });
  owned.release();
  return pybind11::array_t<TValue>(std::move(shape), data, owner);
}
