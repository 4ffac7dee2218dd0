// Readable failure messages for the batch program's value types.
#pragma once

#include "RunChronons.h"

#include <ostream>

inline void PrintTo(const TCensusRow& row, std::ostream* out) {
  *out << row.Chronon << ',' << row.Fish << ',' << row.Sharks;
}

inline void PrintTo(const TModelSettings& model, std::ostream* out) {
  *out << "shares " << model.FishShare << '/' << model.SharkShare << ", breeding "
       << model.FishBreed << '/' << model.SharkBreed << ", fasting " << model.Starve
       << (model.Variant2 ? ", variant 2" : "");
}
