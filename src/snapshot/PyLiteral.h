// The small part of Python's literal syntax that the header of a .npy array is written in: a dict
// of strings, integers, True and False, tuples and lists. Enough to read what NumPy writes and
// nothing that could run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct TPyValue;
struct TPyEntry;
using TPyList = std::vector<TPyValue>; // a tuple or a list
using TPyDict = std::vector<TPyEntry>;

struct TPyValue {
  std::variant<std::string, std::int64_t, bool, TPyList, TPyDict> Value;
};

struct TPyEntry {
  std::string Key;
  TPyValue Value;
};

// Throws TSnapshotError naming what could not be read.
TPyValue ParsePyLiteral(std::string_view text);
