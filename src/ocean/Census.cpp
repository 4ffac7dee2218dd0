/*
 * Recounts the ocean's fish and sharks from its interior cells.
 */
#include "CensusTally.h"
#include "Parameters.h"

void TOcean::TakeCensus() {
  TCensusTally tally;
  // Starts at 1: halo entries repeat edge cells and would count twice.
  for (int i = 1; i <= FieldSize; ++i) {
    for (int j = 1; j <= FieldSize; ++j) tally.Count(CellWord(Cells[i][j]), FishNewBits, NewBits);
  }
  FishCount = tally.Fish();
  SharkCount = tally.Sharks();
}
