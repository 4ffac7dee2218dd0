// Which cells of one row of the store hold any of the given layer bits, as a set of bits: bit j
// for cell j, j from 0 to 74. Built without a branch per cell, as creatures lie at random. Where
// the processor has SSE2, four cells are tested at once and the results of sixteen taken as sixteen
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

inline TRowBits OccupiedInRow(const TCell (&row)[OceanStore], std::uint32_t layerBits) {
#if defined(__SSE2__)
  const __m128i layer = _mm_set1_epi32(static_cast<int>(layerBits));
  const __m128i zero = _mm_setzero_si128();
  // All-ones in each of four cells that holds none of the layers.
  const auto emptyFour = [&](int j) {
    __m128i four;
    std::memcpy(&four, &row[j], sizeof four);
    return _mm_cmpeq_epi32(_mm_and_si128(four, layer), zero);
  };
  TRowBits bits{};
  // The first 64 cells sixteen at a time: their results packed into one byte each, whose top bits
  // make sixteen bits at once.
  for (int j = 0; j < 64; j += 16) {
    const __m128i low = _mm_packs_epi32(emptyFour(j), emptyFour(j + 4));
    const __m128i high = _mm_packs_epi32(emptyFour(j + 8), emptyFour(j + 12));
    const auto empty = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    bits[0] |= std::uint64_t{~empty & 0xFFFFu} << j;
  }
  // The rest four at a time, and the last three cells one by one.
  constexpr int vectorCells = OceanStore / 4 * 4;
  for (int j = 64; j < vectorCells; j += 4) {
    const auto empty = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(emptyFour(j))));
    bits[1] |= std::uint64_t{~empty & 15u} << (j - 64);
  }
  for (int j = vectorCells; j < OceanStore; ++j)
    bits[1] |= std::uint64_t{(CellWord(row[j]) & layerBits) != 0} << (j - 64);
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
