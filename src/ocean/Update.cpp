/*
 * Frames each chronon with the bookkeeping passes: BeginUpdate commits and returns the census,
 * Advance runs the chronon, counts it and then starves.
 */
#include "Bookkeeping.h"

TOceanCensus TOceanState::BeginUpdate() {
  StageCountWrapAndCommit(*this);
  return {Chronon, FishCount, SharkCount};
}

void TOceanState::Advance() {
  NextChronon();
  // Wraps instead of overflowing; two billion chronons are out of reach anyway.
  Chronon = static_cast<std::int32_t>(static_cast<std::uint32_t>(Chronon) + 1u);
  StarveAndCommit(*this);
}

bool TOceanState::FishExtinctOrFull() const {
  // At the largest side, 4096, the product is 16,777,216, well within int.
  return FishCount == 0 || FishCount == FieldSize() * FieldSize();
}

void TOceanState::PutCell(int i, int j, TCellKind kind) {
  const std::uint8_t fish = kind == TCellKind::Fish ? 1 : 0;
  const std::uint8_t shark = kind == TCellKind::Shark ? 1 : 0;
  // Old and new layers start out equal; an edge cell's halo copies are not updated here.
  Cells[i][j] = {fish, fish, shark, shark};
  Hunger[i][j] = shark;
  HungerNew[i][j] = shark;
}
