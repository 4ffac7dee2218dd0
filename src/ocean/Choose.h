// condition ? ifTrue : ifFalse, computed through a mask. For choices that follow the creatures'
// random surroundings a branch would be mispredicted about as often as not, and compilers turn a
// plain conditional into one more eagerly than such data deserves.
#pragma once

#include <concepts>

template <std::unsigned_integral T> constexpr T Choose(bool condition, T ifTrue, T ifFalse) {
  const T mask = T(0) - T(condition);
  return ifFalse ^ ((ifTrue ^ ifFalse) & mask);
}
