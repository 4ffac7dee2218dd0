// The edge cells of a layer written since that layer's halo was last brought up to date. Every
// other halo entry still equals the edge cell it copies, so refreshing only the halo entries of
// these cells leaves the halo exactly as a refresh of all 4 x FieldSize entries would: a chronon
// refreshes after every move, and nearly all moves happen away from the edges.
#pragma once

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
    Edges = {};
    AnyNoted = false;
  }

private:
  // One bit per index along an edge; 128 bits cover the whole store.
  using TEdgeBits = std::array<std::uint64_t, 2>;
  enum TEdge { FirstColumn, LastColumn, FirstRow, LastRow };

  void Mark(TEdge edge, int m) {
    Edges[edge][m >> 6] |= std::uint64_t{1} << (m & 63);
    AnyNoted = true;
  }

  template <class TVisit> static void ForEach(const TEdgeBits& bits, TVisit visit) {
    for (int word = 0; word < 2; ++word) {
      for (std::uint64_t rest = bits[word]; rest != 0; rest &= rest - 1) {
        visit(word * 64 + std::countr_zero(rest));
      }
    }
  }

  int Size;
  std::array<TEdgeBits, 4> Edges{};
  bool AnyNoted = false;
};
