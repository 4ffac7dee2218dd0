/*
 * Builds the main window. The constructor runs the building steps in turn; small helpers make one
 * control or menu entry each, place or label it and return it, to be kept in a member of the form.
 * Order matters, since later steps hang their controls on the panels and the menu that earlier
 * ones made. Handlers are only tied to their events here, and a button shares its handler with the
 * menu entry for the same command.
 */
#include "unerim.h"

#include "ModelSettings.h"
#include "ShownFieldSize.h"

// Null until main passes it to Application->CreateForm, so nothing that runs earlier may use it.
Tfnerim* fnerim = nullptr;

namespace {

constexpr TColor ControlColumnColor = 15790320; // light grey 240, 240, 240
// TColor keeps blue in the highest of its three bytes: 0x800000 is blue 128 without green or red.
// Read as RGB it would be a dark red.
constexpr TColor HeadingColor = 0x800000;       // navy

// The owner is the form throughout, while the parent is the control this one lies in; left and top
// count from the parent's corner, not the window's.
template <class TControlClass>
TControlClass* Place(TForm* owner, TWinControl* parent, const char* name, int left, int top,
                     int width, int height) {
  auto* control = new TControlClass(owner);
  control->Name = name;
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// The bounds are only a start, as the alignment then sets the place: alRight keeps the width,
// alClient takes whatever room is left. With the client width of 771 and a column of 202, 569
// remain for the board.
TPanel* AlignedPanel(TForm* owner, TWinControl* parent, const char* name, TAlign align, int width,
                     TColor color, int tabOrder) {
  auto* panel = Place<TPanel>(owner, parent, name, 0, 0, width, parent->Height());
  panel->SetAlign(align);
  panel->SetColor(color);
  panel->SetTabOrder(tabOrder);
  return panel;
}

TLabel* NewLabel(TForm* owner, TWinControl* parent, const char* name, int left, int top,
                 const char* caption) {
  // Width 0 leaves the label to grow to its caption.
  auto* label = Place<TLabel>(owner, parent, name, left, top, 0, 14);
  label->SetCaption(caption);
  return label;
}

TEdit* Field(TForm* owner, TWinControl* parent, const char* name, int left, int top, int width,
             const std::string& text, int tabOrder) {
  auto* edit = Place<TEdit>(owner, parent, name, left, top, width, 22);
  edit->SetText(text);
  edit->SetPrefersDigits(true);
  edit->SetTabOrder(tabOrder);
  return edit;
}

// A settings field starts with the model's default.
std::string Default(std::int32_t TModelSettings::*member) {
  // The member pointer picks the parameter, so a default changed there reaches the field without a
  // change here.
  return ModelParameter(member).DefaultText();
}

TUpDown* Spinner(TForm* owner, TWinControl* parent, const char* name, int left, int top,
                 TEdit* edit, int min, int max) {
  auto* upDown = Place<TUpDown>(owner, parent, name, left, top, 16, 22);
  upDown->SetMin(min);
  upDown->SetMax(max);
  // The minimum must match the edit's starting text, as it does with 0 for Edit1 and 1 for Edit2:
  // then joining the two changes neither, whichever takes over the other's number.
  upDown->SetPosition(min);
  upDown->SetAssociate(edit);
  return upDown;
}

TMenuItem* Item(TForm* owner, const char* name, const char* caption, TShortCut shortCut = 0) {
  auto* item = new TMenuItem(owner);
  item->Name = name;
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  return item;
}

} // namespace

Tfnerim::Tfnerim() {
  Name = "fnerim";
  SetCaption("Nerim-Simulation");
  SetPosition(241, 47);
  // ShownFieldSize.cpp works out the largest ocean from the same constant, so another height here
  // also changes which sizes a link may name.
  SetClientSize(771, BoardPanelHeight);
  // First, because the counters, settings, check boxes and buttons all take the panel nerim as
  // their parent. CreateMenu likewise has to precede CreateAnalysisMenu, which adds its entry to
  // MM1.
  CreatePanels();
  CreateMenu();
  CreateAnalysisMenu();
  CreateCompanion();
  CreateDrawTool();
  CreateCounters();
  CreateSettings();
  CreateCheckBoxes();
  CreateButtons();
  BindFormEvents();
}

void Tfnerim::CreatePanels() {
  Panel3 = AlignedPanel(this, this, "Panel3", TAlign::alRight, 202, clWhite, 0);
  nerim = AlignedPanel(this, Panel3, "nerim", TAlign::alClient, 202, ControlColumnColor, 0);
  Panel2 = AlignedPanel(this, this, "Panel2", TAlign::alClient, 569, clBlack, 1);
  Panel1 = AlignedPanel(this, Panel2, "Panel1", TAlign::alClient, 569, clWhite, 0);
  Panel1->OnResize = Bind(this, &Tfnerim::Panel1Resize);
  PB1 = Place<TPaintBox>(this, Panel1, "PB1", 0, 0, 569, 550);
  // From here on the paint box follows Panel1, and the 569 by 550 above no longer count.
  PB1->SetAlign(TAlign::alClient);
  PB1->OnPaint = Bind(this, &Tfnerim::PB1P);
}

void Tfnerim::CreateMenu() {
  MM1 = new TMainMenu(this);
  MM1->Name = "MM1";
  M2 = Item(this, "M2", "Ende", VK_ESCAPE);
  M3 = Item(this, "M3", "Steuerung");
  M15 = Item(this, "M15", "Simulation", VK_F2);
  M4 = Item(this, "M4", "Einzelschritt", VK_SPACE);
  // A caption of "-" makes a separator line, so this entry gets no handler.
  N3 = Item(this, "N3", "-");
  M11 = Item(this, "M11", "Spielfeld löschen");
  M14 = Item(this, "M14", "zufällige Ausgangsposition");
  M18 = Item(this, "M18", "Hilfslinien");
  M18->SetChecked(true);
  M2->OnClick = Bind(this, &Tfnerim::S7Click);
  M15->OnClick = Bind(this, &Tfnerim::button1click);
  M4->OnClick = Bind(this, &Tfnerim::button2click);
  M11->OnClick = Bind(this, &Tfnerim::S8Click);
  M14->OnClick = Bind(this, &Tfnerim::button3click);
  M18->OnClick = Bind(this, &Tfnerim::S2C);
  // This list, not the order of creation above, decides how the entries follow one another under
  // "Steuerung". M2 goes into the bar itself.
  for (TMenuItem* item : {M15, M4, N3, M11, M14, M18}) M3->Add(item);
  MM1->Add(M2);
  MM1->Add(M3);
  SetMenu(MM1);
}

void Tfnerim::CreateCounters() {
  Label7 = NewLabel(this, nerim, "Label7", 16, 16, "Chrononen");
  Label5 = NewLabel(this, nerim, "Label5", 16, 40, "Spielfeld");
  Label1 = NewLabel(this, nerim, "Label1", 16, 64, "Fische");
  Label2 = NewLabel(this, nerim, "Label2", 16, 88, "Haie");
}

void Tfnerim::CreateSettings() {
  Label8 = NewLabel(this, nerim, "Label8", 16, 128, "Anfangseinstellungen");
  Label8->SetFontColor(HeadingColor);
  // One label heads both columns: its run of blanks carries "Haie" over to the fields at 136, so
  // moving a column means adjusting the blanks too.
  Label6 = NewLabel(this, nerim, "Label6", 88, 150, "Fische     Haie");
  L10 = NewLabel(this, nerim, "L10", 16, 172, "% Anteil");
  L11 = NewLabel(this, nerim, "L11", 16, 196, "Brutzeit");
  L12 = NewLabel(this, nerim, "L12", 16, 220, "Fastenzeit");
  Edit3 = Field(this, nerim, "Edit3", 80, 168, 49, Default(&TModelSettings::FishPercent), 0);
  Edit4 = Field(this, nerim, "Edit4", 136, 168, 49, Default(&TModelSettings::SharkPercent), 1);
  Edit5 = Field(this, nerim, "Edit5", 80, 192, 49, Default(&TModelSettings::FishBreed), 2);
  Edit6 = Field(this, nerim, "Edit6", 136, 192, 49, Default(&TModelSettings::SharkBreed), 3);
  // Only the sharks have a starving time, hence the second column and no field beside it at 80.
  Edit7 = Field(this, nerim, "Edit7", 136, 216, 49, Default(&TModelSettings::SharkStarve), 4);
  Label4 = NewLabel(this, nerim, "Label4", 24, 308, "Verzögerung");
  Edit1 = Field(this, nerim, "Edit1", 112, 304, 41, "0", 7);
  // 153 is the edit's left edge plus its width, 112 + 41, so that the spinner sits flush against
  // it; move or widen one and the other must follow.
  UpDown1 = Spinner(this, nerim, "UpDown1", 153, 304, Edit1, 0, 20);
  Label3 = NewLabel(this, nerim, "Label3", 24, 340, "Schrittweite");
  Edit2 = Field(this, nerim, "Edit2", 112, 336, 41, "1", 9);
  UpDown2 = Spinner(this, nerim, "UpDown2", 153, 336, Edit2, 1, 100);
  // Bound after the starting texts are in, which equal the settings' starting values anyway.
  for (TEdit* edit : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
    edit->OnChange = Bind(this, &Tfnerim::E10C);
  Edit1->OnChange = Bind(this, &Tfnerim::T2Change);
}

// The tab orders 5 and 6 fit between the settings fields, 0 to 4, and Edit1 with 7, though the
// boxes are created after them. A control put in between needs its number chosen with
// CreateSettings and CreateButtons in view.
void Tfnerim::CreateCheckBoxes() {
  C2 = Place<TCheckBox>(this, nerim, "C2", 16, 248, 137, 17);
  C2->SetCaption("Spielvariante 2");
  C2->SetTabOrder(5);
  C3 = Place<TCheckBox>(this, nerim, "C3", 16, 272, 177, 17);
  C3->SetCaption("Stop bei Aussterben");
  C3->SetChecked(true);
  C3->SetTabOrder(6);
}

void Tfnerim::CreateButtons() {
  // One row for each button. Button is a reference to the form's own member, so a further button
  // needs a member in the class and a row here.
  const struct {
    TButton*& Button;
    const char* Name;
    int Top;
    const char* Caption;
    int TabOrder;
    void (Tfnerim::*Click)(TObject*);
  } buttons[] = {
      {Button1, "Button1", 384, "Simulation (F2)", 11, &Tfnerim::button1click},
      {Button2, "Button2", 416, "Einzelschritt", 12, &Tfnerim::button2click},
      {Button3, "Button3", 464, "Ausgangssituation", 13, &Tfnerim::button3click},
  };
  for (const auto& b : buttons) {
    // Assigns through the reference and so sets Button1, Button2 or Button3 itself; the const of
    // the loop variable protects the reference, not the pointer behind it.
    b.Button = Place<TButton>(this, nerim, b.Name, 24, b.Top, 145, 25);
    b.Button->SetCaption(b.Caption);
    b.Button->SetTabOrder(b.TabOrder);
    b.Button->OnClick = Bind(this, b.Click);
  }
}

void Tfnerim::BindFormEvents() {
  OnCreate = Bind(this, &Tfnerim::FormCreate);
  OnActivate = Bind(this, &Tfnerim::FormActivate);
  OnClose = Bind(this, &Tfnerim::FormClose);
  OnDestroy = Bind(this, &Tfnerim::FormDestroy);
  // The same handler as the paint box's, so PB1P can be called with either as its sender.
  OnPaint = Bind(this, &Tfnerim::PB1P);
  OnDropFile = Bind(this, &Tfnerim::FormDropFile);
}
