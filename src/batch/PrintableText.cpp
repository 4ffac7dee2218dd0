/*
 * Copies the message byte by byte and spells control bytes out, so that byte 0x1b becomes the four
 * characters \x1b.
 */
#include "PrintableText.h"

std::string Printable(std::string_view message) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string printable;
  for (const char c : message) {
    // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and pass for a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n')
      printable += "\\n";
    else if (c == '\t')
      printable += "\\t";
    else if (c == '\r')
      printable += "\\r";
    else if (byte < 0x20 || byte == 0x7f)
      printable.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 15]);
    else
      printable += c;
  }
  return printable;
}
