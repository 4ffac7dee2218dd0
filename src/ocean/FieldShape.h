// The passes over the ocean run at any field size, but most runs keep the window's field: for it
// they are compiled a second time with its size as a constant, so that their loops have fixed
// lengths and need no remainder handling. The results are the same either way; only the speed
// differs.
#pragma once

#include "ModelSettings.h"

#include <type_traits>

constexpr int WindowFieldSize = TModelSettings{}.FieldSize;

// Calls pass(size) with a constant for the window's field and a plain int for any other. The pass
// is to be always inlined, so that it is compiled for the same processors as its caller.
template <class TPass> [[gnu::always_inline]] inline void WithFieldSize(int size, TPass pass) {
  if (size == WindowFieldSize)
    pass(std::integral_constant<int, WindowFieldSize>{});
  else
    pass(size);
}
