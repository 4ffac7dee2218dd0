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

// The words that hold one bit for each entry of a row of stride entries.
constexpr int RowWords(int stride) { return (stride + 63) / 64; }

inline void OccupiedInRowPortable(const TCell* row, int stride, std::uint32_t layerBits,
                                  std::uint64_t* words) {
  for (int w = 0; w < RowWords(stride); ++w) words[w] = 0;
  for (int j = 0; j < stride; ++j)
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

// A row has at least OceanStore entries, so that its last sixteen can always be read together.
inline void OccupiedInRow(const TCell* row, int stride, std::uint32_t layerBits,
                          std::uint64_t* words) {
#if defined(__SSE2__)
  const __m128i layer = _mm_set1_epi32(static_cast<int>(layerBits));
  for (int w = 0; w < RowWords(stride); ++w) words[w] = 0;
  int j = 0;
  for (; j + 16 <= stride; j += 16) words[j >> 6] |= OccupiedInSixteen(&row[j], layer) << (j & 63);
  // The last sixteen cells of the row, of which those from j on are still missing.
  if (j < stride) {
    const int lastSixteen = stride - 16;
    words[j >> 6] |= OccupiedInSixteen(&row[lastSixteen], layer) >> (j - lastSixteen) << (j & 63);
  }
#else
  OccupiedInRowPortable(row, stride, layerBits, words);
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
