#include "FishBlockers.h"

#include "FieldShape.h"
#include "VectorClones.h"

namespace {
// Whole-store and whole-line passes, compiled for AVX2 as well.
NERIM_VECTOR_CLONES void MarkOccupied(const TCell* cells, std::size_t count,
                                      std::uint32_t layerBits, std::uint8_t* entries) {
  for (std::size_t k = 0; k < count; ++k) entries[k] = (CellWord(cells[k]) & layerBits) != 0;
}

// Bit d of free[j] for a free d-th neighbour of cell j, read at plain indices, with extraBits
// added; for cells 1 to size, the only ones a fish can stand on.
NERIM_VECTOR_CLONES void FreeAlong(const std::uint8_t* before, const std::uint8_t* line,
                                   const std::uint8_t* after, std::uint8_t extraBits,
                                   std::uint8_t* free, int size) {
  WithFieldSize(
      size, [&](auto n) __attribute__((always_inline)) {
        for (int j = 1; j <= n; ++j) {
          const int blocked = before[j] | line[j - 1] << 1 | line[j + 1] << 2 | after[j] << 3;
          free[j] = static_cast<std::uint8_t>((blocked ^ 15) | extraBits);
        }
      });
}
} // namespace

TFishBlockers::TFishBlockers(const TCellGrid& cells, std::vector<std::uint8_t>& room)
    : Stride(cells.Stride()), Entries(static_cast<std::ptrdiff_t>(cells.Size())) {
  if (room.size() < 2 * cells.Size()) room.resize(2 * cells.Size());
  Bytes = room.data();
  MarkOccupied(cells.Data(), cells.Size(), OldBits, Bytes);
}

void TFishBlockers::FreeAround(int i, int size) {
  const std::uint8_t* const before = Row(i == 1 ? size : i - 1);
  const std::uint8_t* const line = Row(i);
  const std::uint8_t* const after = Row(i == size ? 1 : i + 1);
  std::uint8_t* const free = Row(i) + FreeOffset();
  FreeAlong(before, line, after, static_cast<std::uint8_t>(EdgeKind(i, size) << LineKindShift),
            free, size);
  // The two ends of the line are neighbours.
  free[1] = static_cast<std::uint8_t>((free[1] & ~2u) | (line[size] ^ 1u) << 1);
  free[size] = static_cast<std::uint8_t>((free[size] & ~4u) | (line[1] ^ 1u) << 2);
  free[1] |= static_cast<std::uint8_t>(EdgeKind(1, size) << CellKindShift);
  free[size] |= static_cast<std::uint8_t>(EdgeKind(size, size) << CellKindShift);
}
