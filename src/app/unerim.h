// The main window Tfnerim: the board on the left, the counters, settings, check boxes and buttons
// in the control column on the right, and the main menu. The form owns the ocean and the board
// bitmap; its event handlers are the program's only entry points once it runs.
#pragma once

#include "BoardUpdate.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "Ocean.h"
#include "StdCtrls.h"

#include <memory>

class Tfnerim : public TForm {
public:
  Tfnerim();

  TPanel* Panel3;
  TPanel* Panel2;
  TPanel* Panel1;
  TPaintBox* PB1;
  TMainMenu* MM1;
  TMenuItem* M2;
  TMenuItem* M3;
  TMenuItem* M4;
  TMenuItem* N3;
  TMenuItem* M11;
  TMenuItem* M14;
  TMenuItem* M15;
  TMenuItem* M18;
  TPanel* nerim;
  TLabel* Label8;
  TLabel* Label6;
  TLabel* L10;
  TLabel* L11;
  TLabel* L12;
  TEdit* Edit3;
  TEdit* Edit4;
  TEdit* Edit5;
  TEdit* Edit6;
  TEdit* Edit7;
  TCheckBox* C2;
  TCheckBox* C3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label7;
  TLabel* Label1;
  TLabel* Label2;
  TEdit* Edit1;
  TUpDown* UpDown1;
  TLabel* Label3;
  TEdit* Edit2;
  TUpDown* UpDown2;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;

  void S7Click(TObject* sender);
  void init();
  void PB1P(TObject* sender);
  void FormCreate(TObject* sender);
  void button2click(TObject* sender);
  void button1click(TObject* sender);
  void button3click(TObject* sender);
  void S8Click(TObject* sender);
  void S2C(TObject* sender);
  void E10C(TObject* sender);
  void FormActivate(TObject* sender);
  void T2Change(TObject* sender);
  void Panel1Resize(TObject* sender);
  void FormDestroy(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);

  TOcean Ocean;
  std::unique_ptr<TBitmap> BoardBitmap;

  // Run loops active on the stack; only the innermost computes chronons.
  int RunNesting() const { return FRunNesting; }

private:
  void CreatePanels();
  void CreateMenu();
  void CreateCounters();
  void CreateSettings();
  void CreateCheckBoxes();
  void CreateButtons();
  void BindFormEvents();

  void UpdateBoard();
  void ClearBoard();
  void ClearOcean();
  bool StopGuard();
  void RunLoop();
  void ShowIdle();
  TBoardSurface BoardSurface();

  int FRunNesting = 0;
};

extern Tfnerim* fnerim;
