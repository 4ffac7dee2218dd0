// The class library's run-time helpers that the program relies on: its exception classes, the
// number reading behind its integer conversions, and Sleep.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The base of the exceptions that the application's error box shows with their message.
class Exception : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class EConvertError : public Exception {
public:
  using Exception::Exception;
};

struct TNumberReading {
  std::int32_t Value; // what was read, also of a text that is no complete integer
  bool Complete;      // the whole text is one integer within the signed 32-bit range
};

// Reads an integer the class library's way: leading blanks, then a sign ("-", "+") with decimal
// digits, or "$", "x", "X", "0x", "0X" with hexadecimal digits; the reading stops at the first
// character that does not fit or before a digit that would overflow, and computes modulo 2^32.
TNumberReading ReadNumber(std::string_view text);

// The strict conversion: the value of a complete integer, else EConvertError with the message
// "'TEXT' is not a valid integer value.".
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int32_t value);

// Suspends the calling thread; nothing of the window is served meanwhile.
void Sleep(std::uint32_t milliseconds);
