// Whole-layer helpers over the cell store, and the storing of breeding counters. A cell's
// four one-byte members are also handled as one 32-bit word, so that several layers of a cell are
// tested, copied or cleared in one step; the masks come from the struct itself, whatever the byte
// order.
#pragma once

#include "BitCast.h"
#include "OceanState.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

// Counters are computed in 32 bits but live in one byte: 256 becomes 0, and the creature is gone.
template <std::integral T> constexpr std::uint8_t StoreCounter(T value) {
  return static_cast<std::uint8_t>(value);
}

constexpr bool HoldsCreature(const TCell& cell) { return cell.FishOld != 0 || cell.SharkOld != 0; }

static_assert(sizeof(TCell) == sizeof(std::uint32_t));

// Through memcpy rather than std::bit_cast, which keeps the compiler from vectorizing loops.
inline std::uint32_t CellWord(const TCell& cell) {
  std::uint32_t word;
  std::memcpy(&word, &cell, sizeof word);
  return word;
}

inline void SetCellWord(TCell& cell, std::uint32_t word) { std::memcpy(&cell, &word, sizeof word); }

// The bits of the named layers within a cell word.
constexpr std::uint32_t FishOldBits = BitCast<std::uint32_t>(TCell{0xFF, 0, 0, 0});
constexpr std::uint32_t FishNewBits = BitCast<std::uint32_t>(TCell{0, 0xFF, 0, 0});
constexpr std::uint32_t SharkOldBits = BitCast<std::uint32_t>(TCell{0, 0, 0xFF, 0});
constexpr std::uint32_t SharkNewBits = BitCast<std::uint32_t>(TCell{0, 0, 0, 0xFF});
constexpr std::uint32_t OldBits = FishOldBits | SharkOldBits;
constexpr std::uint32_t NewBits = FishNewBits | SharkNewBits;

// Each new layer lies one byte after its old one; which way that shifts a word depends on the
// byte order.
constexpr bool LittleEndian = std::endian::native == std::endian::little;
constexpr std::uint32_t OldToNew(std::uint32_t bits) {
  return LittleEndian ? bits << 8 : bits >> 8;
}
constexpr std::uint32_t NewToOld(std::uint32_t bits) {
  return LittleEndian ? bits >> 8 : bits << 8;
}
static_assert(OldToNew(OldBits) == NewBits && NewToOld(NewBits) == OldBits);

// Applies change to the word of every cell, halo and spare ones included, in a plain loop over
// the store that the compiler turns into vector code.
template <class TChange> void ChangeEveryCell(TCellGrid& cells, TChange change) {
  TCell* const entries = cells.Data();
  const std::size_t count = cells.Size();
  for (std::size_t k = 0; k < count; ++k) SetCellWord(entries[k], change(CellWord(entries[k])));
}

inline void ClearLayers(TCellGrid& cells, std::uint32_t layerBits) {
  ChangeEveryCell(cells, [layerBits](std::uint32_t word) { return word & ~layerBits; });
}
