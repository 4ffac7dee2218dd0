// PCG32 (XSH RR 64/32) and the bounded draw on top of it. Both are defined bit for bit by their
// published algorithms, so a seed gives the same sequence on every platform and compiler. Defined
// here in full, because a chronon draws thousands of times and each draw should cost a few
// instructions, not calls.
#pragma once

#include "Choose.h"
#include "RandomSource.h"

#include <cstdint>
#include <utility>

// Lemire's multiply-and-shift: the high word of word * bound, with the low words that would
// favour some results rejected, so every result in 0..bound-1 is exactly equally likely.
// Always inlined, so that a generator the caller keeps in registers stays there.
template <class TNextWord>
[[gnu::always_inline]] inline std::uint32_t BoundedDraw(std::uint32_t bound, TNextWord nextWord) {
  std::uint64_t product = std::uint64_t{nextWord()} * bound;
  if (static_cast<std::uint32_t>(product) < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = std::uint64_t{nextWord()} * bound;
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

// The generator without the virtual interface: a plain pair of words, which a function takes and
// returns in registers.
class TPcg32Engine {
public:
  // The reference seeding: stream selects one of 2^63 independent sequences.
  // constexpr so that the process-wide generator is ready before any other static initializer.
  constexpr TPcg32Engine(std::uint64_t seed, std::uint64_t stream) : Increment((stream << 1) | 1) {
    Advance();
    State += seed;
    Advance();
  }

  // The two words the generator consists of, so that a file can keep it and a run go on from it.
  struct TWords {
    std::uint64_t State;
    std::uint64_t Increment; // always odd
    friend bool operator==(const TWords&, const TWords&) = default;
  };
  TWords Words() const { return {State, Increment}; }
  static TPcg32Engine FromWords(TWords words) { return TPcg32Engine(words); }

  std::uint32_t Next() {
    const std::uint64_t old = State;
    Advance();
    return Output(old);
  }

  std::uint32_t Below(std::uint32_t bound) {
    return BoundedDraw(bound, [this] { return Next(); });
  }

  // Below(bound), except that a bound of 0 yields 0 and leaves the generator as it was. Without a
  // branch on the bound: where the model draws only sometimes, whether it draws is as hard to
  // predict as the creatures' surroundings.
  std::uint32_t BelowUnlessZero(std::uint32_t bound) {
    const std::uint64_t old = State;
    const std::uint32_t word = Output(old);
    Advance();
    State = Choose(bound != 0, State, old);
    const std::uint64_t product = std::uint64_t{word} * bound;
    // Only a low word below the bound can call for a rejection, so this is rare, and never
    // taken for the bound 0.
    if (static_cast<std::uint32_t>(product) < bound) [[unlikely]] {
      // Drawn on a copy: a generator whose address is never taken stays in registers.
      TPcg32Engine rest = *this;
      bool first = true;
      const std::uint32_t value =
          BoundedDraw(bound, [&] { return std::exchange(first, false) ? word : rest.Next(); });
      *this = rest;
      return value;
    }
    return static_cast<std::uint32_t>(product >> 32);
  }

private:
  constexpr explicit TPcg32Engine(TWords words)
      : State(words.State), Increment(words.Increment | 1) {}

  static std::uint32_t Output(std::uint64_t state) {
    const auto xorShifted = static_cast<std::uint32_t>(((state >> 18) ^ state) >> 27);
    const auto rotation = static_cast<std::uint32_t>(state >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31));
  }

  static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;

  constexpr void Advance() { State = State * Multiplier + Increment; }

  std::uint64_t State = 0;
  std::uint64_t Increment = 0;
};

class TPcg32 final : public TRandomSource, public TPcg32Engine {
public:
  constexpr TPcg32(std::uint64_t seed, std::uint64_t stream) : TPcg32Engine(seed, stream) {}

  std::uint32_t Below(std::uint32_t bound) override { return TPcg32Engine::Below(bound); }

  // Goes on from where a copy of the engine was left.
  void Resume(const TPcg32Engine& engine) { static_cast<TPcg32Engine&>(*this) = engine; }
};
