// Stored deflate blocks: the file is larger than a compressed one, and every reader takes it.
#include "ZlibStream.h"

#include <algorithm>
#include <cstdint>

// Blocks of at most 65535 bytes, then the Adler-32 sum.
std::string ZlibStream(std::string_view raw) {
  std::string out = "\x78\x01";
  std::uint32_t a = 1, b = 0;
  for (const char byte : raw) {
    a = (a + std::uint8_t(byte)) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    out.push_back(at + length == raw.size() ? 1 : 0);
    out.push_back(char(length & 0xFF));
    out.push_back(char(length >> 8));
    out.push_back(char(~length & 0xFF));
    out.push_back(char((~length >> 8) & 0xFF));
    out.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  const std::uint32_t sum = b << 16 | a;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(sum >> shift & 0xFF));
  return out;
}
