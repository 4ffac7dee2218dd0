/*
 * ParseInteger and ParseSeed check the form of a text with LooksLikeNumber, then convert it with
 * ReadDecimal and turn a failure of either into a TArgumentError through Reject.
 */
#include "ArgumentValues.h"

#include "Quoted.h"

#include <charconv>

namespace {

template <class TNumber> bool ReadDecimal(std::string_view text, TNumber& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be read, as from_chars stops without an error at the first character it
  // cannot use.
  return error == std::errc{} && stop == end;
}

bool LooksLikeNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

void Reject(std::string_view argument, std::string_view reason) {
  throw TArgumentError(std::string(argument) + ": " + std::string(reason));
}

// Numbers too long for 32 bits are out of range rather than malformed.
std::int32_t ParseInteger(std::string_view text, std::string_view argument, std::int32_t min,
                          std::int32_t max) {
  if (!LooksLikeNumber(text)) Reject(argument, Quoted(text) + " is not a whole number");
  std::int64_t value = 0;
  // 3000000000 fits 64 bits and fails against max; a number too long even for those makes
  // ReadDecimal fail, with the same message.
  if (!ReadDecimal(text, value) || value < min || value > max)
    Reject(argument,
           Quoted(text) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<std::int32_t>(value);
}

std::uint64_t ParseSeed(std::string_view text, std::string_view argument) {
  std::uint64_t value = 0;
  if (!LooksLikeNumber(text) || text.starts_with('-') || !ReadDecimal(text, value))
    Reject(argument, Quoted(text) + " is not a seed from 0 to 18446744073709551615");
  return value;
}
