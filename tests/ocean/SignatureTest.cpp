#include "OceanTest.h"
#include "Random.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace {
using testing::IsEmpty;

constexpr int Chronons = 200;

struct TCreatures {
  int Fish;
  int Sharks;
};

// Fish and sharks each counted on their own, a shared cell in both.
TCreatures CountCreatures(const TOceanState& ocean) {
  TCreatures creatures{0, 0};
  for (int i = 1; i <= ocean.FieldSize(); ++i) {
    for (int j = 1; j <= ocean.FieldSize(); ++j) {
      creatures.Fish += ocean.Cells[i][j].FishOld != 0;
      creatures.Sharks += ocean.Cells[i][j].SharkOld != 0;
    }
  }
  return creatures;
}

// At rest between chronons every counter is at most its breeding time, every shark has the
// hunger of one that has not starved, and old and new layers agree.
void ExpectRestingOcean(const TOceanState& ocean) {
  for (int i = 1; i <= ocean.FieldSize(); ++i) {
    for (int j = 1; j <= ocean.FieldSize(); ++j) {
      const TCell& cell = ocean.Cells[i][j];
      ASSERT_LE(cell.FishOld, ocean.Settings.FishBreed);
      ASSERT_LE(cell.SharkOld, ocean.Settings.SharkBreed);
      if (cell.SharkOld != 0) {
        ASSERT_GE(ocean.Hunger[i][j], 1);
        ASSERT_LT(ocean.Hunger[i][j], static_cast<std::uint8_t>(ocean.Settings.SharkStarve));
      }
    }
  }
  ASSERT_THAT(LayerDifferences(ocean), IsEmpty());
}

// FNV-1a over the census of every board update.
std::uint64_t Signature(const std::vector<TCensus>& censuses) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const TCensus& census : censuses) {
    for (const int value : {census.Fish, census.Sharks}) {
      for (int byte = 0; byte < 4; ++byte) {
        hash ^= static_cast<std::uint32_t>(value) >> (8 * byte) & 0xffu;
        hash *= 1099511628211ULL;
      }
    }
  }
  return hash;
}

class DeterminismSignature : public TOceanTest {
protected:
  // Seeds and runs the board updates of a run, checking each resting state on the way.
  std::vector<TCensus> Run() {
    Ocean.RandomSource.RandSeed(20240229);
    Ocean.SeedOcean();
    std::vector<TCensus> censuses;
    TCreatures previous = CountCreatures(Ocean);
    for (int chronon = 1; chronon <= Chronons; ++chronon) {
      Ocean.BeginUpdate();
      censuses.push_back(Census(Ocean));
      Ocean.Advance();
      const TCreatures now = CountCreatures(Ocean);
      // No creature has more than one young per chronon.
      EXPECT_LE(now.Fish, 2 * previous.Fish);
      EXPECT_LE(now.Sharks, 2 * previous.Sharks);
      previous = now;
      ExpectRestingOcean(Ocean);
    }
    return censuses;
  }
};

TEST_F(DeterminismSignature, ASeededRunGivesAFixedCensusSequence) {
  const std::vector<TCensus> censuses = Run();
  ASSERT_EQ(censuses.size(), static_cast<std::size_t>(Chronons));
  EXPECT_EQ(censuses.front(), (TCensus{2592, 155}));
  EXPECT_EQ(Ocean.Chronon, 1 + Chronons);
  EXPECT_EQ(Signature(censuses), 0x249afd6acdbb2146ULL);
}

TEST_F(DeterminismSignature, RepeatsWithinTheProcess) {
  const std::vector<TCensus> first = Run();
  Ocean = TOceanState{};
  EXPECT_EQ(Run(), first);
}
} // namespace
