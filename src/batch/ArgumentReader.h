// Reading a command line one argument at a time. Every mistake is a TArgumentError whose message
// begins with the argument at fault.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

class TArgumentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TArgumentReader {
public:
  explicit TArgumentReader(std::span<const std::string_view> arguments) : FArguments(arguments) {}
  bool AtEnd() const { return FNext == FArguments.size(); }
  std::string_view Next() { return FArguments[FNext++]; }
  // The value that must follow option; another option in its place counts as missing.
  std::string_view ValueOf(std::string_view option);

private:
  std::span<const std::string_view> FArguments;
  std::size_t FNext = 0;
};

[[noreturn]] void Reject(std::string_view argument, std::string_view reason);

// A plain decimal integer within min..max; argument names it in the error.
std::int32_t ParseInteger(std::string_view text, std::string_view argument, std::int32_t min,
                          std::int32_t max);
std::uint64_t ParseSeed(std::string_view text, std::string_view argument);
