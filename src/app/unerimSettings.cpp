// The settings fields. Six of them are read leniently and fall back to their defaults below their
// lower bounds; the delay is read strictly, and a text that is no integer reaches the error box.
#include "Parameters.h"
#include "SysUtils.h"
#include "unerim.h"

#include <algorithm>

namespace {

// The value of the field's leading number, 0 when there is none; never fails.
std::int32_t EditValue(const TEdit* edit) { return ReadNumber(edit->Text()).Value; }

std::int32_t AtLeast(std::int32_t value, std::int32_t lowerBound, std::int32_t fallback) {
  return value < lowerBound ? fallback : value;
}

// The run loop serves nothing while it sleeps: at 20 a pass already waits 400 ms.
constexpr std::int32_t LongestDelay = 20;

} // namespace

void Tfnerim::E10C(TObject*) {
  FishPercent = AtLeast(EditValue(Edit3), 1, 50);
  SharkPercent = AtLeast(EditValue(Edit4), 1, 3);
  FishBreed = AtLeast(EditValue(Edit5), 2, 6);
  SharkBreed = AtLeast(EditValue(Edit6), 2, 12);
  SharkStarve = std::uint8_t(EditValue(Edit7));
  if (SharkStarve == 0) SharkStarve = 3;
  StepWidth = AtLeast(EditValue(Edit2), 1, 1);
}

void Tfnerim::T2Change(TObject*) { Delay = std::min(StrToInt(Edit1->Text()), LongestDelay); }
