// An ocean's whole state as plain values, for keeping it and putting it back: taken between two
// board updates, where the old and the new layers are equal and the next chronon rebuilds every
// halo before it reads it, the interior of the old layers, the sharks' hunger, the settings, the
// chronon and the random generator's two words are all that the next board update reads. The
// hunger of a cell without a shark is never read and is kept as 0.
#pragma once

#include "ModelSettings.h"
#include "Pcg32.h"

#include <cstdint>
#include <vector>

struct TOceanImage {
  TModelSettings Settings; // FieldSize is the ocean's side
  std::int32_t Chronon = 1;
  TPcg32Engine::TWords Generator{};
  // One entry per cell, row after row from the top and each row from the left, as on the board.
  std::vector<std::uint8_t> Fish;   // breeding counter, 0 for no fish
  std::vector<std::uint8_t> Sharks; // breeding counter, 0 for no shark
  std::vector<std::int32_t> Hunger; // 0 where there is no shark

  std::int32_t Side() const { return Settings.FieldSize; }
  friend bool operator==(const TOceanImage&, const TOceanImage&) = default;
};
