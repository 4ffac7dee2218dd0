/*
 * Turns Python arguments into C++ numbers, flags and paths, or refuses them by name.
 * IntegerArgument and SeedArgument both take the value through WholeNumber, which settles the type
 * and yields a Python int; each then applies its own range, and both refuse through OutOfRange.
 * RequireWithin words its range the same way for a number already in C++. The functions that take
 * a Python object need the GIL.
 */
#include "Checks.h"

#include <limits>
#include <string>

namespace py = pybind11;

namespace {

// Most upper bounds are only the width of the model's integers, which says nothing to a user
// whose value is too small.
std::string RangeText(std::int64_t min, std::int64_t max, bool tooSmall) {
  // With min 1 and max 2147483647, 0 gets "at least 1"; with max 4096 it gets "from 1 to 4096".
  if (tooSmall && max >= std::numeric_limits<std::int32_t>::max())
    return "at least " + std::to_string(min);
  return "from " + std::to_string(min) + " to " + std::to_string(max);
}

bool IsBool(const py::handle& value) {
  return PyBool_Check(value.ptr()) ||
         py::isinstance(value, py::module_::import("numpy").attr("bool_"));
}

py::int_ WholeNumber(const py::handle& value, std::string_view name) {
  // Python's bool is a subclass of int and would pass PyIndex_Check, so it is refused first. A
  // float has no __index__, so even 2.0 is a TypeError.
  if (IsBool(value) || !PyIndex_Check(value.ptr()))
    throw py::type_error(std::string(name) + " must be an int, not " + TypeName(value));
  PyObject* number = PyNumber_Index(value.ptr());
  if (!number) throw py::error_already_set();
  return py::reinterpret_steal<py::int_>(number);
}

[[noreturn]] void OutOfRange(std::string_view name, const py::int_& number, std::string range) {
  // The Python int writes itself out, so a number too wide for 64 bits can still be shown.
  throw py::value_error(std::string(name) + " must be " + range + ", not " +
                        py::str(static_cast<const py::handle&>(number)).cast<std::string>());
}

} // namespace

std::string TypeName(const py::handle& value) {
  return py::str(py::type::of(value).attr("__name__")).cast<std::string>();
}

std::int64_t IntegerArgument(const py::handle& value, std::string_view name, std::int64_t min,
                             std::int64_t max) {
  const py::int_ number = WholeNumber(value, name);
  int overflow = 0;
  const long long whole = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  // On overflow the call returns -1, which could lie inside the range, so the overflow flag must
  // be tested before the value.
  if (overflow == 0 && whole >= min && whole <= max) return whole;
  OutOfRange(name, number, RangeText(min, max, overflow < 0 || (overflow == 0 && whole < min)));
}

std::uint64_t SeedArgument(const py::handle& value, std::string_view name) {
  const py::int_ number = WholeNumber(value, name);
  const unsigned long long whole = PyLong_AsUnsignedLongLong(number.ptr());
  // The error value equals 2^64 - 1, itself a valid seed, so only the pending exception tells a
  // failure. It is cleared before OutOfRange calls into Python again.
  if (PyErr_Occurred()) {
    PyErr_Clear();
    OutOfRange(name, number,
               "from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()));
  }
  return whole;
}

bool FlagArgument(const py::handle& value, std::string_view name) {
  if (!IsBool(value))
    throw py::type_error(std::string(name) + " must be True or False, not " + TypeName(value));
  return PyObject_IsTrue(value.ptr()) == 1;
}

void RequireWithin(std::string_view name, std::int64_t value, std::int64_t min, std::int64_t max) {
  if (value >= min && value <= max) return;
  throw py::value_error(std::string(name) + " must be " + RangeText(min, max, value < min) +
                        ", not " + std::to_string(value));
}

std::string PathArgument(const pybind11::handle& value, std::string_view name) {
  namespace py = pybind11;
  py::object path;
  try {
    path = py::module_::import("os").attr("fspath")(value);
  } catch (const py::error_already_set&) {
    throw py::type_error(std::string(name) + " must be a path (str, bytes or os.PathLike), not " +
                         TypeName(value));
  }
  // The bytes of a bytes path are kept as they are; a str becomes UTF-8.
  return py::isinstance<py::bytes>(path) ? std::string(path.cast<py::bytes>())
                                         : path.cast<std::string>();
}
