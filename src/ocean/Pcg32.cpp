/*
 * Steps the generator and scrambles the state from before the step into each output.
 */
#include "Pcg32.h"

std::uint32_t TPcg32::Next() {
  const std::uint64_t old = State;
  Advance();
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<std::uint32_t>(old >> 59);
  // The mask makes rotation 0 shift left by 0; a shift by 32 would be undefined.
  return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31));
}

std::uint32_t TPcg32::Below(std::uint32_t bound) {
  return BoundedDraw(bound, [this] { return Next(); });
}
