// The up-down's counting, the same whatever shows its arrows.
#include "ComCtrls.h"
#include "StdCtrls.h"
#include "SysUtils.h"

#include <algorithm>

TUpDown::~TUpDown() {
  // The edit points back here, so the link is cleared before this object goes.
  if (FAssociate) FAssociate->FUpDown = nullptr;
}

void TUpDown::SetAssociate(TEdit* edit) {
  if (FAssociate) FAssociate->FUpDown = nullptr;
  FAssociate = edit;
  if (FAssociate) FAssociate->FUpDown = this;
}

void TUpDown::SetPosition(int position) { FPosition = position; }

void TUpDown::Step(int direction) {
  const int delta = direction > 0 ? 1 : -1;
  // 64 bits wide, so that a step past the largest int is clamped instead of overflowing.
  std::int64_t start = FPosition;
  if (FAssociate) {
    TNumberReading typed = ReadNumber(FAssociate->Text());
    // With a range of 0 to 100 and FPosition 5, a step up from "42" gives 43, but from "420" it
    // gives 6.
    if (typed.Complete && typed.Value >= FMin && typed.Value <= FMax) start = typed.Value;
  }
  FPosition = int(std::max<std::int64_t>(FMin, std::min<std::int64_t>(FMax, start + delta)));
  if (FAssociate) FAssociate->SetText(IntToStr(FPosition));
}

bool TUpDown::KeyDown(TShortCut code) {
  // Any other modifier bit stays in and keeps the key from matching.
  const TShortCut key = code & ~(ShiftBit | CtrlBit);
  if (key != VK_UP && key != VK_DOWN) return false;
  Step(key == VK_UP ? +1 : -1);
  return true;
}

// Lists the eight codes that KeyDown accepts, so the two must change together.
std::vector<TShortCut> TUpDown::KeysTaken() {
  std::vector<TShortCut> keys;
  for (const TShortCut key : {VK_UP, VK_DOWN})
    for (const TShortCut modifiers :
         {TShortCut(0), ShiftBit, CtrlBit, TShortCut(ShiftBit | CtrlBit)})
      keys.push_back(key | modifiers);
  return keys;
}
