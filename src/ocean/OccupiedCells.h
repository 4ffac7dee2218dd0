// The interior cells where a layer holds a creature, visited in the chronon's scan order: i
// ascending in the outer loop, j ascending in the inner one. Creatures lie at random, so a test
// per cell would be mispredicted about as often as not; instead each row becomes a set of bits
// and the visit walks the set bits. The layer must not change while the cells are visited, which
// holds for the old layers during a chronon.
#pragma once

#include "FieldShape.h"
#include "RowBits.h"

#include <bit>
#include <cstdint>
#include <vector>

class TOccupiedCells {
public:
  // room keeps the bits; it grows only when the store has grown.
  TOccupiedCells(const TCellGrid& cells, int fieldSize, std::uint32_t layerBits,
                 std::vector<std::uint64_t>& room)
      : Size(fieldSize), Words(RowWords(fieldSize + 1)) {
    const auto needed = static_cast<std::size_t>(Words) * static_cast<std::size_t>(Size + 1);
    if (room.size() < needed) room.resize(needed);
    Rows = room.data();
    WithFieldSize(
        Size, [&](auto size) __attribute__((always_inline)) {
          for (int i = 1; i <= size; ++i) {
            std::uint64_t* const row = Rows + i * Words;
            // Bits 0 to the field size, of which the halo's is no part of the interior.
            OccupiedInRow(cells[i], size + 1, layerBits, row);
            row[0] &= ~std::uint64_t{1};
          }
        });
  }

  // The occupied cells of one line of the scan, the cells with the same first index.
  class TLine {
  public:
    TLine(const std::uint64_t* bits, int words) : Bits(bits), Count(words) {}

    int Words() const { return Count; }
    std::uint64_t Word(int w) const { return Bits[w]; }

    // Always inlined, so that what the visit keeps in variables of the caller stays in registers.
    template <class TVisit> [[gnu::always_inline]] void ForEach(TVisit visit) const {
      for (int word = 0; word < Count; ++word) VisitWord(Bits[word], word, visit);
    }

    // Only the occupied cells from first to last.
    template <class TVisit>
    [[gnu::always_inline]] void ForEachBetween(int first, int last, TVisit visit) const {
      for (int word = first >> 6; word < Count && word <= last >> 6; ++word)
        VisitWord(Bits[word] & CellsBetweenInWord(first, last, word), word, visit);
    }

  private:
    template <class TVisit>
    [[gnu::always_inline]] static void VisitWord(std::uint64_t bits, int word, TVisit visit) {
      for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1)
        visit(word * 64 + std::countr_zero(rest));
    }

    const std::uint64_t* Bits;
    int Count;
  };

  template <class TVisit> [[gnu::always_inline]] void ForEachLine(TVisit visit) const {
    for (int i = 1; i <= Size; ++i) visit(i, TLine(Rows + i * Words, Words));
  }

private:
  int Size;
  int Words;
  std::uint64_t* Rows = nullptr;
};
