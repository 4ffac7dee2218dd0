// The interior cells where a layer holds a creature, visited in the chronon's scan order: i
// ascending in the outer loop, j ascending in the inner one. Creatures lie at random, so a test
// per cell would be mispredicted about as often as not; instead each row becomes a set of bits
// and the visit walks the set bits. The layer must not change while the
// cells are visited, which holds for the old layers during a chronon.
#pragma once

#include "RowBits.h"

#include <array>
#include <bit>
#include <cstdint>

class TOccupiedCells {
public:
  TOccupiedCells(const TCellGrid& cells, int fieldSize, std::uint32_t layerBits) : Size(fieldSize) {
    // Bits 1 to Size: the halo and the spare entries are no part of the interior.
    const TRowBits interior{Size >= 63 ? ~std::uint64_t{1} : ((std::uint64_t{1} << (Size + 1)) - 2),
                            Size >= 63 ? (std::uint64_t{1} << (Size - 63)) - 1 : 0};
    for (int i = 1; i <= Size; ++i) {
      const TRowBits found = OccupiedInRow(cells[i], layerBits);
      Rows[i] = {found[0] & interior[0], found[1] & interior[1]};
    }
  }

  // The occupied cells of one line of the scan, the cells with the same first index.
  class TLine {
  public:
    explicit TLine(const TRowBits& bits) : Bits(bits) {}

    const TRowBits& Cells() const { return Bits; }

    // Always inlined, so that what the visit keeps in variables of the caller stays in registers.
    template <class TVisit> [[gnu::always_inline]] void ForEach(TVisit visit) const {
      ForEachIn(TRowBits{~std::uint64_t{0}, ~std::uint64_t{0}}, visit);
    }

    // The occupied cells among the given ones.
    TRowBits Within(const TRowBits& cells) const {
      return {Bits[0] & cells[0], Bits[1] & cells[1]};
    }

    // Only the occupied cells among the given ones.
    template <class TVisit>
    [[gnu::always_inline]] void ForEachIn(const TRowBits& cells, TVisit visit) const {
      for (int word = 0; word < 2; ++word) {
        for (std::uint64_t rest = Bits[word] & cells[word]; rest != 0; rest &= rest - 1) {
          visit(word * 64 + std::countr_zero(rest));
        }
      }
    }

  private:
    const TRowBits& Bits;
  };

  template <class TVisit> [[gnu::always_inline]] void ForEachLine(TVisit visit) const {
    for (int i = 1; i <= Size; ++i) visit(i, TLine(Rows[i]));
  }

private:
  int Size;
  std::array<TRowBits, OceanStore> Rows{};
};
