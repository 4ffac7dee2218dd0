#include "CellLayers.h"
#include "Parameters.h"

// Counted without branches over whole words: the board takes a census in every update.
void TOcean::TakeCensus() {
  std::int32_t fish = 0;
  std::int32_t sharks = 0;
  for (int i = 1; i <= FieldSize; ++i) {
    for (int j = 1; j <= FieldSize; ++j) {
      const std::uint32_t word = CellWord(Cells[i][j]);
      const bool hasFish = (word & FishNewBits) != 0;
      fish += hasFish;
      sharks += !hasFish && (word & SharkNewBits) != 0;
    }
  }
  FishCount = fish;
  SharkCount = sharks;
}
