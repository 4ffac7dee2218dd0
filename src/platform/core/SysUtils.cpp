/*
 * Converts between text and signed 32-bit integers, and pauses a thread. ReadNumber skips blanks,
 * chooses decimal or hexadecimal by the prefix and passes the remaining characters to one digit
 * reader. StrToInt builds on it and turns an incomplete reading into an exception, while direct
 * callers can still use the partial value.
 */
#include "SysUtils.h"

#include <chrono>
#include <limits>
#include <thread>

namespace {

// All arithmetic is unsigned 32-bit, as in the class library: an overlong number wraps instead of
// failing, and the size tests below only stop it from wrapping more than once.
constexpr std::uint32_t LastDecimalBeforeOverflow = 214748364;
constexpr std::uint32_t LastHexBeforeOverflow = 0x0FFFFFFF;

int DecimalDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

int HexDigit(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return DecimalDigit(c);
}

// A reading cut short keeps what it has read so far, without the sign.
TNumberReading EndedEarly(std::uint32_t value) { return {static_cast<std::int32_t>(value), false}; }

bool InInt32Range(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

TNumberReading ReadDecimal(std::string_view digits, bool minus) {
  if (digits.empty()) return {0, false};
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = DecimalDigit(c);
    // Tested before multiplying, so value * 10 + 9 still fits in 32 bits. "-12a" ends here with
    // 12, and "21474836470" with 2147483647, both incomplete.
    if (digit < 0 || value > LastDecimalBeforeOverflow) return EndedEarly(value);
    value = value * 10 + std::uint32_t(digit);
  }
  std::uint32_t result = minus ? 0u - value : value;
  // The 64-bit copy shows whether the signed result is true: 2147483648 is complete only with a
  // minus; without one it yields -2147483648, incomplete.
  std::int64_t exact = minus ? -std::int64_t(value) : std::int64_t(value);
  return {static_cast<std::int32_t>(result), InInt32Range(exact)};
}

TNumberReading ReadHex(std::string_view digits) {
  if (digits.empty()) return {0, false};
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    if (digit < 0 || value > LastHexBeforeOverflow) return EndedEarly(value);
    value = value * 16 + std::uint32_t(digit);
  }
  // No range test is needed: eight digits fill the 32 bits, so "$FFFFFFFF" is complete and gives
  // -1.
  return {static_cast<std::int32_t>(value), true};
}

bool IsHexPrefixLetter(char c) { return c == 'x' || c == 'X'; }

} // namespace

TNumberReading ReadNumber(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {0, false};
  std::string_view rest = text.substr(start);
  char first = rest.front();
  // A sign leads only to decimal digits: "-$10" stops at the "$" with 0, incomplete.
  if (first == '-') return ReadDecimal(rest.substr(1), true);
  if (first == '+') return ReadDecimal(rest.substr(1), false);
  if (first == '$' || IsHexPrefixLetter(first)) return ReadHex(rest.substr(1));
  if (first == '0' && rest.size() > 1 && IsHexPrefixLetter(rest[1])) return ReadHex(rest.substr(2));
  return ReadDecimal(rest, false);
}

std::int32_t StrToInt(std::string_view text) {
  TNumberReading reading = ReadNumber(text);
  if (!reading.Complete)
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value.");
  return reading.Value;
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

void Sleep(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
