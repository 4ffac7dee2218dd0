// The interior cells where a layer holds a creature, visited in the chronon's scan order: i
// ascending in the outer loop, j ascending in the inner one. Creatures lie at random, so a test
// per cell would be mispredicted about as often as not; instead each row becomes a set of bits,
// built without a branch, and the visit walks the set bits. The layer must not change while the
// cells are visited, which holds for the old layers during a chronon.
#pragma once

#include "CellLayers.h"
#include "Parameters.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

class TOccupiedCells {
public:
  TOccupiedCells(const TCellGrid& cells, std::uint32_t layerBits) : Size(FieldSize) {
    for (int i = 1; i <= Size; ++i) {
      // One flag byte per cell, in a loop the compiler turns into vector code; then eight
      // flags at a time packed into eight bits by one multiplication.
      std::array<std::uint8_t, RowBits> flags{};
      for (int j = 1; j <= Size; ++j) flags[j] = (CellWord(cells[i][j]) & layerBits) != 0;
      for (int group = 0; group < RowBits / 8; ++group) {
        std::uint64_t eight;
        std::memcpy(&eight, &flags[8 * group], sizeof eight);
        Rows[i][group / 8] |= (eight * PackEight >> 56) << (8 * (group % 8));
      }
    }
  }

  // The occupied cells of one line of the scan, the cells with the same first index.
  class TLine {
  public:
    explicit TLine(const std::array<std::uint64_t, 2>& bits) : Bits(bits) {}

    // Always inlined, so that what the visit keeps in variables of the caller stays in registers.
    template <class TVisit> [[gnu::always_inline]] void ForEach(TVisit visit) const {
      for (int word = 0; word < 2; ++word) {
        for (std::uint64_t rest = Bits[word]; rest != 0; rest &= rest - 1) {
          visit(word * 64 + std::countr_zero(rest));
        }
      }
    }

  private:
    const std::array<std::uint64_t, 2>& Bits;
  };

  template <class TVisit> [[gnu::always_inline]] void ForEachLine(TVisit visit) const {
    for (int i = 1; i <= Size; ++i) visit(i, TLine(Rows[i]));
  }

  template <class TVisit> [[gnu::always_inline]] void ForEach(TVisit visit) const {
    ForEachLine([&visit](int i, const TLine& line) { line.ForEach([&](int j) { visit(i, j); }); });
  }

private:
  // Bit j of a row stands for cell j; two words cover every index of the store.
  static constexpr int RowBits = 128;
  // Gathers the low bits of eight bytes, the k-th byte in memory into bit k.
  static constexpr std::uint64_t PackEight =
      LittleEndian ? 0x0102040810204080u : 0x8040201008040201u;

  int Size;
  std::array<std::array<std::uint64_t, 2>, OceanStore> Rows{};
};
