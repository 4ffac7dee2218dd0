// A random source that draws from its own generator, seeded as RandSeed seeds the default one, and
// logs every draw as its bound and value, so that two models run from the same seed can be held to
// the same draws in the same order. The caller installs it where it wants its draws recorded.
#pragma once

#include "Pcg32.h"
#include "Random.h"

#include <cstdint>
#include <vector>

struct TDraw {
  std::uint32_t Bound;
  std::uint32_t Value;
  friend bool operator==(const TDraw&, const TDraw&) = default;
};

class TRecordingRandom : public TRandomSource {
public:
  explicit TRecordingRandom(std::uint64_t seed) : FGenerator(SeededGenerator(seed)) {}

  std::uint32_t Below(std::uint32_t bound) override;

  // The draws since the last call.
  std::vector<TDraw> TakeLog();
  // The generator as it stands, to compare with another one by what it yields next.
  const TPcg32& Generator() const { return FGenerator; }

private:
  TPcg32 FGenerator;
  std::vector<TDraw> Log;
};

// Makes a source the one behind an ocean's Random for as long as it lives.
class TRandomInstalled {
public:
  TRandomInstalled(TOceanRandom& random, TRandomSource& source)
      : Random(random), Previous(random.SetRandomSource(&source)) {}
  ~TRandomInstalled() { Random.SetRandomSource(Previous); }
  // Restoring twice would undo a later installation.
  TRandomInstalled(const TRandomInstalled&) = delete;
  TRandomInstalled& operator=(const TRandomInstalled&) = delete;

private:
  TOceanRandom& Random;
  TRandomSource* Previous;
};
