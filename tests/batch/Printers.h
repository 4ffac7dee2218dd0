// Readable failure messages for the batch program's value types.
#pragma once

#include "RunChronons.h"

#include <ostream>

// Gives a row as comma-separated numbers: chronon 5 with 100 fish and 20 sharks prints as
// 5,100,20.
inline void PrintTo(const TCensusRow& row, std::ostream* out) {
  *out << row.Chronon << ',' << row.Fish << ',' << row.Sharks;
}

// The variant is named only when Variant2 is set; otherwise the size follows directly.
inline void PrintTo(const TModelSettings& model, std::ostream* out) {
  *out << "shares " << model.FishPercent << '/' << model.SharkPercent << ", breeding "
       << model.FishBreed << '/' << model.SharkBreed << ", fasting " << model.SharkStarve
       << (model.Variant2 ? ", variant 2" : "") << ", size " << model.FieldSize;
}
