// A small form with a control of each kind, built the way the program builds its window. Every
// handler notes its call in Log, so a test states exactly which handlers ran, in which order.
#pragma once

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"

#include <string>
#include <vector>

using TLog = std::vector<std::string>;

constexpr TShortCut CtrlG = 0x4000 | 'G';

class TTestForm : public TForm {
public:
  TTestForm();

  TLog Log;

  TPanel* Column;   // right, 100 wide, grey
  TPanel* Board;    // the rest, green
  TPaintBox* Box;   // fills Board
  TLabel* Title;    // in Column, like every control below
  TEdit* Edit;      // tab order 1, with Spin
  TUpDown* Spin;    // 0..10
  TEdit* Plain;     // tab order 0, no handler
  TCheckBox* Check; // tab order 3
  TButton* Button;  // tab order 2

  TMainMenu* Menu;
  TMenuItem* EndItem;     // on the bar, Esc
  TMenuItem* ControlItem; // on the bar, with the items below
  TMenuItem* RunItem;     // F2
  TMenuItem* StepItem;    // Space
  TMenuItem* Line;
  TMenuItem* GridItem; // Ctrl+G, ticked

private:
  void CreatePanels();
  void CreateControls();
  void CreateMenu();
  TNotifyEvent Note(const std::string& entry);
};

// Colours of the panels, as the screen shows them.
constexpr TColor ColumnColor = 0xC0C0C0;
constexpr TColor BoardColor = 0x00FF00;
