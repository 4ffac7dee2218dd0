// What stands behind Random(n): the default generator, or a source that a test installs.
#pragma once

#include <cstdint>

class TRandomSource {
public:
  virtual ~TRandomSource() = default;
  // A uniformly distributed value in 0..bound-1; bound is at least 1.
  virtual std::uint32_t Below(std::uint32_t bound) = 0;
};
