// The bits of one value as another type of the same size, at compile time too. std::bit_cast
// would do, but not every standard library we build with has it (the browser edition's lacks it);
// the compiler's builtin is what std::bit_cast is made of in both.
#pragma once

template <class TTo, class TFrom> constexpr TTo BitCast(const TFrom& from) {
  static_assert(sizeof(TTo) == sizeof(TFrom), "the bits of one value as another of the same size");
  return __builtin_bit_cast(TTo, from);
}
