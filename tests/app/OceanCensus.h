// The test's own count of the ocean's interior, to hold the counter labels against: a cell with a
// fish counts as a fish whatever else it holds, a cell with only a shark as a shark.
#pragma once

#include "Ocean.h"

#include <string>
#include <vector>

struct TCensus {
  int Chronon = 0;
  int Fish = 0;
  int Sharks = 0;
  bool operator==(const TCensus&) const = default;
};

TCensus CountInterior(const TOcean& ocean);

// The census that the four counter labels show, read back from their captions.
TCensus CensusOfLabels(const std::vector<std::string>& labels);
