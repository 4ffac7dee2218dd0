/*
 * Skips leading spaces, splits off a sign or a hexadecimal prefix, cuts out the digit run and
 * converts as many digits as the size test lets through. The arithmetic is done in 64 bits and
 * narrowed to 32 at the end. Incomplete text still yields a value, so callers must look at
 * Complete as well.
 */
#include "NumberModel.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace {

struct TNumberForm {
  std::string_view Digits; // everything after the sign or the prefix
  bool Minus;
  int Base;
};

// A sign and a prefix exclude each other: "-$1F" becomes a decimal number whose digit run is
// empty, which reads as 0 and incomplete.
TNumberForm FormOf(std::string_view rest) {
  if (rest.starts_with('-')) return {rest.substr(1), true, 10};
  if (rest.starts_with('+')) return {rest.substr(1), false, 10};
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
    return {rest.substr(1), false, 16};
  if (rest.starts_with("0x") || rest.starts_with("0X")) return {rest.substr(2), false, 16};
  return {rest, false, 10};
}

std::string_view DigitRun(std::string_view text, int base) {
  const std::string_view digits = base == 10 ? "0123456789" : "0123456789abcdefABCDEF";
  const std::size_t end = text.find_first_not_of(digits);
  return end == std::string_view::npos ? text : text.substr(0, end);
}

std::uint64_t Parse(std::string_view digits, int base) {
  std::uint64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  return value;
}

// Leading zeros never trip the size test. Of the significant digits a decimal number takes nine,
// and a tenth only when the first nine are at most 214748364; a hexadecimal one takes eight.
std::size_t TakenDigits(std::string_view significant, int base) {
  if (base == 16) return std::min<std::size_t>(significant.size(), 8);
  if (significant.size() <= 9) return significant.size();
  return Parse(significant.substr(0, 9), 10) <= 214748364 ? 10 : 9;
}

// Keeps the low 32 bits, so the hexadecimal FFFFFFFF becomes -1.
std::int32_t Wrapped(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

TModelReading ModelReading(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {0, false};
  const TNumberForm form = FormOf(text.substr(start));
  if (form.Digits.empty()) return {0, false};
  const std::string_view run = DigitRun(form.Digits, form.Base);
  // For a run of zeros the search returns npos; the cap at the run's size makes that an empty
  // view, where substr would otherwise throw.
  const std::string_view significant = run.substr(std::min(run.find_first_not_of('0'), run.size()));
  const std::size_t taken = TakenDigits(significant, form.Base);
  const auto value = static_cast<std::int64_t>(Parse(significant.substr(0, taken), form.Base));
  const bool endedEarly = taken < significant.size() || run.size() < form.Digits.size();
  // The sign is not applied on this path: "-12a" reads as 12.
  if (endedEarly) return {Wrapped(value), false};
  if (form.Base == 16) return {Wrapped(value), true};
  const std::int64_t exact = form.Minus ? -value : value;
  // The range test needs the unwrapped value: -2147483648 is complete, while 2147483648 wraps to
  // the same number and is not.
  return {Wrapped(exact), exact >= INT32_MIN && exact <= INT32_MAX};
}
