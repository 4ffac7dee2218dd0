/*
 * Reads the same three numbers from the ocean's cells and from the label captions, so that tests
 * can compare both with ==.
 */
#include "OceanCensus.h"

namespace {
// "Chrononen 2" gives 2: the number is read from behind the first blank.
int NumberAfterWord(const std::string& caption) {
  return std::stoi(caption.substr(caption.find(' ') + 1));
}
} // namespace

TCensus CountInterior(const TOcean& ocean) {
  TCensus census{ocean.Chronon()};
  for (int i = 1; i <= ocean.FieldSize(); ++i)
    for (int j = 1; j <= ocean.FieldSize(); ++j) {
      const TCell& cell = ocean.Cells()[i][j];
      if (cell.FishOld != 0)
        ++census.Fish;
      else if (cell.SharkOld != 0)
        ++census.Sharks;
    }
  return census;
}

TCensus CensusOfLabels(const std::vector<std::string>& labels) {
  // The caption at index 1 is not part of the census.
  return {NumberAfterWord(labels[0]), NumberAfterWord(labels[2]), NumberAfterWord(labels[3])};
}
