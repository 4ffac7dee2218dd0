// Whole-layer helpers of the reference model over the cell store, cell by cell.
#pragma once

#include "OceanState.h"

#include <cstdint>

namespace Reference {

// Counters are computed in 32 bits but live in one byte: 256 becomes 0, and the creature is gone.
constexpr std::uint8_t StoreCounter(std::int32_t value) { return static_cast<std::uint8_t>(value); }

constexpr bool HoldsCreature(const TCell& cell) { return cell.FishOld != 0 || cell.SharkOld != 0; }

// Both run over every entry, halo and spare ones included.
void ClearLayer(TCellGrid& cells, TCellLayer layer);
void CopyLayer(TCellGrid& cells, TCellLayer from, TCellLayer to);

} // namespace Reference
