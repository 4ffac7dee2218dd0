// Which cells of one row of the store hold any of the given layer bits, as a set of bits: bit j
// for cell j, j from 0 to 74. Built without a branch per cell, as creatures lie at random. Where
// the processor has SSE2, sixteen cells are tested at once and their results taken as sixteen
// bits; the portable form tests one cell a byte and packs eight bytes into eight bits by one
// multiplication.
#pragma once

#include "CellLayers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using TRowBits = std::array<std::uint64_t, 2>;

inline TRowBits OccupiedInRowPortable(const TCell (&row)[OceanStore], std::uint32_t layerBits) {
  constexpr std::uint64_t packEight = LittleEndian ? 0x0102040810204080u : 0x8040201008040201u;
  std::array<std::uint8_t, 80> flags{};
  for (int j = 0; j < OceanStore; ++j) flags[j] = (CellWord(row[j]) & layerBits) != 0;
  TRowBits bits{};
  for (int group = 0; group < 10; ++group) {
    std::uint64_t eight;
    std::memcpy(&eight, &flags[8 * group], sizeof eight);
    bits[group / 8] |= (eight * packEight >> 56) << (8 * (group % 8));
  }
  return bits;
}

#if defined(__SSE2__)
// Sixteen cells from the given one on, as sixteen bits: their four comparisons of four cells each
// are narrowed into one byte a cell and taken in one step.
inline std::uint64_t OccupiedInSixteen(const TCell* cells, __m128i layer) {
  const __m128i zero = _mm_setzero_si128();
  __m128i empty[4];
  for (int k = 0; k < 4; ++k) {
    __m128i four;
    std::memcpy(&four, &cells[4 * k], sizeof four);
    empty[k] = _mm_cmpeq_epi32(_mm_and_si128(four, layer), zero);
  }
  const __m128i bytes =
      _mm_packs_epi16(_mm_packs_epi32(empty[0], empty[1]), _mm_packs_epi32(empty[2], empty[3]));
  return static_cast<std::uint64_t>(~_mm_movemask_epi8(bytes) & 0xFFFF);
}
#endif

inline TRowBits OccupiedInRow(const TCell (&row)[OceanStore], std::uint32_t layerBits) {
#if defined(__SSE2__)
  static_assert(OceanStore > 64 && OceanStore <= 80);
  const __m128i layer = _mm_set1_epi32(static_cast<int>(layerBits));
  TRowBits bits{};
  for (int j = 0; j < 64; j += 16) bits[0] |= OccupiedInSixteen(&row[j], layer) << j;
  // The last sixteen cells of the row, of which those from 64 on are still missing.
  constexpr int lastSixteen = OceanStore - 16;
  bits[1] = OccupiedInSixteen(&row[lastSixteen], layer) >> (64 - lastSixteen);
  return bits;
#else
  return OccupiedInRowPortable(row, layerBits);
#endif
}

// The bits of the cells first to last of a row.
inline TRowBits CellsBetween(int first, int last) {
  TRowBits bits{};
  for (int j = first; j <= last; ++j) bits[j >> 6] |= std::uint64_t{1} << (j & 63);
  return bits;
}

// The lowest set bit of a row's bits with at least one set, taken out of them.
inline int TakeFirst(TRowBits& bits) {
  const int word = bits[0] != 0 ? 0 : 1;
  const int j = word * 64 + std::countr_zero(bits[word]);
  bits[word] &= bits[word] - 1;
  return j;
}
