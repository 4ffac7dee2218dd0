// A value as messages show it: between single quotes, so that an empty or a blank one shows too.
#pragma once

#include <string>
#include <string_view>

inline std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text).push_back('\'');
  return quoted;
}
