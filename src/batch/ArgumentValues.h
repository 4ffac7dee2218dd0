// The values on a command line, read by this program's own rules. Every mistake is a
// TArgumentError whose message begins with the argument at fault.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class TArgumentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Reject(std::string_view argument, std::string_view reason);

// A plain decimal integer within min..max; argument names it in the error.
std::int32_t ParseInteger(std::string_view text, std::string_view argument, std::int32_t min,
                          std::int32_t max);
std::uint64_t ParseSeed(std::string_view text, std::string_view argument);
