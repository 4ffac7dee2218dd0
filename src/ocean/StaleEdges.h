// The edge cells of a layer written since that layer's halo was last brought up to date. Every
// other halo entry still equals the edge cell it copies, so refreshing only the halo entries of
// these cells leaves the halo exactly as a refresh of all 4 x FieldSize entries would: a chronon
// refreshes after every move, and nearly all moves happen away from the edges.
#pragma once

#include "Store.h"

#include <array>
#include <bit>
#include <cstdint>

class TStaleEdges {
public:
  explicit TStaleEdges(int fieldSize) : Size(fieldSize) {}

  // Every write of an interior cell of the layer is noted; only edge cells are kept.
  void Note(int i, int j) {
    const auto inner = static_cast<unsigned>(Size - 2);
    if (static_cast<unsigned>(i - 2) < inner && static_cast<unsigned>(j - 2) < inner) return;
    if (i == 1) Mark(FirstColumn, j);
    if (i == Size) Mark(LastColumn, j);
    if (j == 1) Mark(FirstRow, i);
    if (j == Size) Mark(LastRow, i);
  }

  // Whether any cell was noted since the last refresh.
  bool Pending() const { return AnyNoted; }

  // Calls copy(haloI, haloJ, edgeI, edgeJ) for each halo entry whose edge cell was noted, in any
  // order, and forgets the noted cells.
  template <class TCopy> void Refresh(TCopy copy) {
    if (!AnyNoted) return;
    const int n = Size;
    ForEach(Edges[FirstColumn], [&](int m) { copy(n + 1, m, 1, m); });
    ForEach(Edges[LastColumn], [&](int m) { copy(0, m, n, m); });
    ForEach(Edges[FirstRow], [&](int m) { copy(m, n + 1, m, 1); });
    ForEach(Edges[LastRow], [&](int m) { copy(m, 0, m, n); });
    AnyNoted = false;
  }

private:
  // One bit per index m - 1 along an edge, in words enough for the largest field, and one bit per
  // word that holds any, so that a refresh visits and clears only the words in use.
  static constexpr int EdgeWords = (LargestFieldSize + 63) / 64;
  struct TEdgeBits {
    std::uint64_t Used = 0;
    std::array<std::uint64_t, EdgeWords> Words{};
  };
  static_assert(EdgeWords <= 64);
  enum TEdge { FirstColumn, LastColumn, FirstRow, LastRow };

  void Mark(TEdge edge, int m) {
    const int bit = m - 1;
    Edges[edge].Words[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    Edges[edge].Used |= std::uint64_t{1} << (bit >> 6);
    AnyNoted = true;
  }

  template <class TVisit> static void ForEach(TEdgeBits& bits, TVisit visit) {
    for (std::uint64_t used = bits.Used; used != 0; used &= used - 1) {
      const int word = std::countr_zero(used);
      for (std::uint64_t rest = bits.Words[word]; rest != 0; rest &= rest - 1) {
        visit(word * 64 + std::countr_zero(rest) + 1);
      }
      bits.Words[word] = 0;
    }
    bits.Used = 0;
  }

  int Size;
  std::array<TEdgeBits, 4> Edges{};
  bool AnyNoted = false;
};
