// The one way the module reads its arguments: a value of the wrong type is a TypeError, a value
// outside its range a ValueError, each naming the argument as Python code names it. A whole number
// is a Python int or anything that stands for one (NumPy's integers), never a bool; however large,
// it gets the range's message rather than an overflow.
#pragma once

#include <cstdint>
#include <pybind11/pybind11.h>
#include <string>
#include <string_view>

// The name of a value's type, for a TypeError: "float", "str".
std::string TypeName(const pybind11::handle& value);

std::int64_t IntegerArgument(const pybind11::handle& value, std::string_view name, std::int64_t min,
                             std::int64_t max);
// A seed: a whole number from 0 to 2^64 - 1.
std::uint64_t SeedArgument(const pybind11::handle& value, std::string_view name);
// True or False, Python's or NumPy's.
bool FlagArgument(const pybind11::handle& value, std::string_view name);

// A file's path: a str, bytes or os.PathLike, as open() takes one.
std::string PathArgument(const pybind11::handle& value, std::string_view name);

void RequireWithin(std::string_view name, std::int64_t value, std::int64_t min, std::int64_t max);
