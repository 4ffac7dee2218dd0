// Which cells of one row of the store hold any of the given layer bits, as a set of bits: bit j of
// word j / 64 for cell j. Built without a branch per cell, as creatures lie at random. Where the
// processor has SSE2, sixteen cells are tested at once and their results taken as sixteen bits;
// the portable form tests one cell at a time.
#pragma once

#include "CellLayers.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The words that hold one bit for each of count cells.
constexpr int RowWords(int count) { return (count + 63) / 64; }

// Bits of the first count cells of a row; the bits of the last word beyond them are 0. The row
// must have at least 16 entries, so that sixteen can always be read together.
inline void OccupiedInRowPortable(const TCell* row, int count, std::uint32_t layerBits,
                                  std::uint64_t* words) {
  for (int w = 0; w < RowWords(count); ++w) words[w] = 0;
  for (int j = 0; j < count; ++j)
    words[j >> 6] |= std::uint64_t{(CellWord(row[j]) & layerBits) != 0} << (j & 63);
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

inline void OccupiedInRow(const TCell* row, int count, std::uint32_t layerBits,
                          std::uint64_t* words) {
#if defined(__SSE2__)
  const __m128i layer = _mm_set1_epi32(static_cast<int>(layerBits));
  const int wholeWords = count / 64;
  for (int w = 0; w < wholeWords; ++w) {
    const TCell* const cells = row + 64 * w;
    words[w] = OccupiedInSixteen(cells, layer) | OccupiedInSixteen(cells + 16, layer) << 16 |
               OccupiedInSixteen(cells + 32, layer) << 32 |
               OccupiedInSixteen(cells + 48, layer) << 48;
  }
  int j = 64 * wholeWords;
  if (j == count) return;
  std::uint64_t last = 0;
  for (; j + 16 <= count; j += 16) last |= OccupiedInSixteen(&row[j], layer) << (j & 63);
  if (j < count) {
    // The sixteen cells that end with the last one, or the row's first sixteen when it is shorter;
    // of them only those from j to the last.
    const int from = std::max(count - 16, 0);
    const std::uint64_t tail = OccupiedInSixteen(&row[from], layer) >> (j - from);
    last |= (tail & ((std::uint64_t{1} << (count - j)) - 1)) << (j & 63);
  }
  words[wholeWords] = last;
#else
  OccupiedInRowPortable(row, count, layerBits, words);
#endif
}

// The bits of cells first to last within word w of a row.
inline std::uint64_t CellsBetweenInWord(int first, int last, int w) {
  const int low = std::max(first - 64 * w, 0);
  const int high = std::min(last - 64 * w, 63);
  if (low > high) return 0;
  const std::uint64_t upTo = high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
  return upTo & ~((std::uint64_t{1} << low) - 1);
}
