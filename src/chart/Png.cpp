/*
 * Turns a pixel array into PNG bytes in memory: PngOf flattens the rows to RGB, ZlibStream packs
 * them, and PutChunk frames header, data and end in that order, each with its length and checksum.
 */
#include "Png.h"

#include "ZlibStream.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The sum is complemented on entry and exit, so an earlier result passed as crc continues over
// further bytes.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (const char byte : bytes) crc = table[(crc ^ std::uint8_t(byte)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(value >> shift & 0xFF));
}

// The length counts the data alone, but the checksum covers the type too.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, std::uint32_t(data.size()));
  const std::string typed = std::string(type) + std::string(data);
  out += typed;
  PutBigEndian(out, Crc32(typed));
}

} // namespace

std::string PngOf(const std::uint32_t* pixels, int width, int height) {
  std::string raw;
  // One filter byte per row plus three per pixel: 2 x 2 pixels take 14 bytes.
  raw.reserve(std::size_t(height) * (std::size_t(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0); // no filter
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      raw.push_back(char(pixel >> 16 & 0xFF));
      raw.push_back(char(pixel >> 8 & 0xFF));
      raw.push_back(char(pixel & 0xFF));
    }
  }
  std::string header;
  PutBigEndian(header, std::uint32_t(width));
  PutBigEndian(header, std::uint32_t(height));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibStream(raw));
  PutChunk(png, "IEND", {});
  return png;
}
