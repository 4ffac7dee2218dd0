/*
 * Computes the checksum by table lookup, with tables made at compile time. Crc32 folds in eight
 * bytes a step and the last zero to seven singly.
 */
#include "Crc32.h"

#include <array>

namespace {

// Eight tables, so that eight bytes are folded in at a time rather than one.
using TTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr TTables MakeTables() {
  TTables tables{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t crc = byte;
    // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, which spares a
    // branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    tables[0][byte] = crc;
  }
  // tables[t] gives the effect of a byte followed by t zero bytes, so the first of eight bytes
  // uses Tables[7] and the last Tables[0].
  for (std::uint32_t byte = 0; byte < 256; ++byte)
    for (std::size_t t = 1; t < 8; ++t)
      tables[t][byte] = (tables[t - 1][byte] >> 8) ^ tables[0][tables[t - 1][byte] & 0xFF];
  return tables;
}

constexpr TTables Tables = MakeTables();

} // namespace

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  for (; left >= 8; left -= 8, at += 8) {
    // Put together by shifts, so neither alignment nor the machine's byte order matters.
    const std::uint32_t low = crc ^ (std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                     std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
    crc = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF] ^
          Tables[4][low >> 24] ^ Tables[3][at[4]] ^ Tables[2][at[5]] ^ Tables[1][at[6]] ^
          Tables[0][at[7]];
  }
  for (; left > 0; --left, ++at) crc = (crc >> 8) ^ Tables[0][(crc ^ *at) & 0xFF];
  return crc ^ 0xFFFFFFFFu;
}
