// A second reading of the fields' number rule, written from the rule's wording rather than from the
// program's code: the digit run is cut out first, and std::from_chars converts what the size test
// lets through. The fuzzer holds the program's reading against it.
#pragma once

#include <cstdint>
#include <string_view>

struct TModelReading {
  std::int32_t Value;
  bool Complete;
};

TModelReading ModelReading(std::string_view text);
