/*
 * Builds the form in a fixed order: panels, then the controls placed on Column, then the menu. A
 * control must find its parent already made, so CreateControls relies on CreatePanels having run.
 * Handlers append to Log when called, either a fixed word through Note or a text with the current
 * size or number.
 */
#include "TestForm.h"

TTestForm::TTestForm() {
  SetCaption("Testform");
  SetPosition(40, 30);
  SetClientSize(300, 200);
  CreatePanels();
  CreateControls();
  CreateMenu();
  OnActivate = Note("Activate");
}

// Column keeps its 100 pixels at the right edge and Board takes what is left: 300 - 100 = 200 wide
// in the client area set by the constructor.
void TTestForm::CreatePanels() {
  Column = new TPanel(this);
  Column->SetParent(this);
  Column->SetBounds(0, 0, 100, 200);
  Column->SetAlign(TAlign::alRight);
  Column->SetColor(ColumnColor);
  Column->SetTabOrder(0);
  Board = new TPanel(this);
  Board->SetParent(this);
  Board->SetAlign(TAlign::alClient);
  Board->SetColor(BoardColor);
  Board->SetTabOrder(1);
  Board->OnResize = [this](TObject*) {
    Log.push_back("Resize " + std::to_string(Board->Width()) + "x" +
                  std::to_string(Board->Height()));
  };
  Box = new TPaintBox(this);
  Box->SetParent(Board);
  Box->SetAlign(TAlign::alClient);
  Box->OnPaint = Note("Paint");
}

void TTestForm::CreateControls() {
  Title = new TLabel(this);
  Title->SetParent(Column);
  Title->SetBounds(8, 4, 0, 14);
  Title->SetCaption("Zähler");
  Edit = new TEdit(this);
  Edit->SetParent(Column);
  Edit->SetBounds(8, 30, 50, 22);
  Edit->SetText("0");
  Edit->SetTabOrder(1);
  // Attached after SetText("0"), so the starting text leaves no entry in Log.
  Edit->OnChange = [this](TObject*) { Log.push_back("Change " + Edit->Text()); };
  Spin = new TUpDown(this);
  Spin->SetParent(Column);
  Spin->SetBounds(58, 30, 16, 22);
  Spin->SetMin(0);
  Spin->SetMax(10);
  Spin->SetAssociate(Edit);
  Plain = new TEdit(this);
  Plain->SetParent(Column);
  Plain->SetBounds(8, 60, 50, 22);
  // Tab orders run Plain, Edit, Button, Check, unlike the order of creation, so a test can tell
  // the two apart.
  Plain->SetTabOrder(0);
  Check = new TCheckBox(this);
  Check->SetParent(Column);
  Check->SetBounds(8, 90, 84, 17);
  Check->SetCaption("Prüfen");
  Check->SetTabOrder(3);
  Button = new TButton(this);
  Button->SetParent(Column);
  Button->SetBounds(8, 120, 84, 25);
  Button->SetCaption("Knopf");
  Button->SetTabOrder(2);
  Button->OnClick = Note("Button");
}

void TTestForm::CreateMenu() {
  Menu = new TMainMenu(this);
  EndItem = new TMenuItem(this);
  EndItem->SetCaption("Ende");
  EndItem->SetShortCut(VK_ESCAPE);
  EndItem->OnClick = Note("End");
  ControlItem = new TMenuItem(this);
  ControlItem->SetCaption("Steuerung");
  RunItem = new TMenuItem(this);
  RunItem->SetCaption("Simulation");
  RunItem->SetShortCut(VK_F2);
  RunItem->OnClick = Note("Run");
  StepItem = new TMenuItem(this);
  StepItem->SetCaption("Einzelschritt");
  StepItem->SetShortCut(VK_SPACE);
  StepItem->OnClick = Note("Step");
  Line = new TMenuItem(this);
  Line->SetCaption("-");
  GridItem = new TMenuItem(this);
  GridItem->SetCaption("Hilfslinien");
  GridItem->SetShortCut(CtrlG);
  GridItem->SetChecked(true);
  GridItem->OnClick = Note("Grid");
  for (TMenuItem* item : {RunItem, StepItem, Line, GridItem}) ControlItem->Add(item);
  Menu->Add(EndItem);
  Menu->Add(ControlItem);
  SetMenu(Menu);
}

// The entry is copied into the handler, which outlives the argument; the form is held by pointer,
// so the handler must not be called after the form is gone.
TNotifyEvent TTestForm::Note(const std::string& entry) {
  return [this, entry](TObject*) { Log.push_back(entry); };
}
