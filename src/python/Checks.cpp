#include "Checks.h"

#include <limits>
#include <pybind11/pybind11.h>
#include <string>

namespace {

// Most upper bounds are only the width of the model's integers, which says nothing to a user.
std::string RangeText(std::int64_t min, std::int64_t max) {
  if (max >= std::numeric_limits<std::int32_t>::max()) return "at least " + std::to_string(min);
  return "from " + std::to_string(min) + " to " + std::to_string(max);
}

} // namespace

void RequireWithin(std::string_view name, std::int64_t value, std::int64_t min, std::int64_t max) {
  if (value >= min && value <= max) return;
  throw pybind11::value_error(std::string(name) + " must be " + RangeText(min, max) + ", not " +
                              std::to_string(value));
}
