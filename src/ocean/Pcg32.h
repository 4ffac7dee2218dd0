// PCG32 (XSH RR 64/32) and the bounded draw on top of it. Both are defined bit for bit by their
// published algorithms, so a seed gives the same sequence on every platform and compiler. Defined
// here in full, because a chronon draws thousands of times and each draw should cost a few
// instructions, not calls.
#pragma once

#include "RandomSource.h"

#include <cstdint>

// Lemire's multiply-and-shift: the high word of word * bound, with the low words that would
// favour some results rejected, so every result in 0..bound-1 is exactly equally likely.
template <class TNextWord> std::uint32_t BoundedDraw(std::uint32_t bound, TNextWord nextWord) {
  std::uint64_t product = std::uint64_t{nextWord()} * bound;
  if (static_cast<std::uint32_t>(product) < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = std::uint64_t{nextWord()} * bound;
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

class TPcg32 final : public TRandomSource {
public:
  // The reference seeding: stream selects one of 2^63 independent sequences.
  // constexpr so that the process-wide generator is ready before any other static initializer.
  constexpr TPcg32(std::uint64_t seed, std::uint64_t stream) : Increment((stream << 1) | 1) {
    Advance();
    State += seed;
    Advance();
  }

  std::uint32_t Next() {
    const std::uint64_t old = State;
    Advance();
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31));
  }

  std::uint32_t Below(std::uint32_t bound) override {
    return BoundedDraw(bound, [this] { return Next(); });
  }

private:
  constexpr void Advance() { State = State * 6364136223846793005ULL + Increment; }

  std::uint64_t State = 0;
  std::uint64_t Increment = 0;
};
