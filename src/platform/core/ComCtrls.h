// The up-down: two arrow buttons beside an edit field.
#pragma once

#include "Controls.h"
#include "Keys.h"

#include <vector>

class TEdit;

// A click, or Up and Down in its field, moves Position by one within Min..Max and writes it into
// the field as decimal text, which fires the field's OnChange. The move starts from the field's
// number when that is a complete integer within Min..Max. Not a tab stop.
class TUpDown : public TControl {
public:
  explicit TUpDown(TComponent* owner);
  ~TUpDown() override;
  void SetAssociate(TEdit* edit);
  void SetMin(int min) { FMin = min; }
  void SetMax(int max) { FMax = max; }
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  void SetPosition(int position);
  int Position() const { return FPosition; }
  // One step up for a positive direction, down for a negative one.
  void Step(int direction);
  // A key pressed in its field: Up or Down steps, with Shift or Ctrl too, as the arrow keys of a
  // field do; with Alt it is the menu bar's. True when it stepped.
  bool KeyDown(TShortCut code);
  // Every key KeyDown takes, for a backend that must know them before it hands a key on.
  static std::vector<TShortCut> KeysTaken();

private:
  friend class TEdit;

  TEdit* FAssociate = nullptr;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
};
