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
  return FishCount == 0 || FishCount == FieldSize() * FieldSize();
}
