// A random source that hands out scripted values and records every bound it was asked for, so a
// test states both the outcome and the exact order of the draws. While it exists it is the source
// behind the Random of the ocean it was given (a TOcean, or the random source of the model's own
// record); the one installed before comes back when it goes.
#pragma once

#include "Random.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TScriptedRandom : public TRandomSource {
public:
  template <class TOceanOrRandom>
  explicit TScriptedRandom(TOceanOrRandom& taker)
      : Install([&taker](TRandomSource* source) { return taker.SetRandomSource(source); }),
        Previous(Install(this)) {}
  ~TScriptedRandom() override;
  // Installed by address: a copy would leave the ocean pointing at the original.
  TScriptedRandom(const TScriptedRandom&) = delete;
  TScriptedRandom& operator=(const TScriptedRandom&) = delete;

  // Appends values to the script; each must be below the bound of the draw that takes it.
  void Script(std::initializer_list<std::uint32_t> values);
  // Fails the test and throws when the script is exhausted or a value does not fit its bound.
  std::uint32_t Below(std::uint32_t bound) override;

  const std::vector<std::uint32_t>& Bounds() const { return AskedBounds; }
  std::size_t Unused() const { return Values.size() - Next; }

private:
  std::function<TRandomSource*(TRandomSource*)> Install;
  TRandomSource* Previous;
  std::vector<std::uint32_t> Values;
  std::size_t Next = 0;
  std::vector<std::uint32_t> AskedBounds;
};
