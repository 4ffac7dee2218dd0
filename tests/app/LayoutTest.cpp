// The main window as laid out: every component in its place with its text, the tab order, the
// starting states, and the window's own properties.
#include "FormFixture.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

namespace {

// Tries the control types that carry a text one after another; panels, the paint box and the
// up-down controls fall through to the empty string, which is what their table rows expect.
std::string TextOf(const TControl* control) {
  if (auto* label = dynamic_cast<const TLabel*>(control)) return label->Caption();
  if (auto* edit = dynamic_cast<const TEdit*>(control)) return edit->Text();
  if (auto* box = dynamic_cast<const TCheckBox*>(control)) return box->Caption();
  if (auto* button = dynamic_cast<const TButton*>(control)) return button->Caption();
  return "";
}

class Layout : public FormTest {};

// The window has to be shown first, because the counter labels get their numbers from the first
// paint. Those numbers follow from the field of 72 by 72 = 5184 cells and the shares in Edit3 and
// Edit4: 50 % gives 2592 fish, and 3 % gives 155.52, cut to 155 sharks.
TEST_F(Layout, EveryComponentHasItsParentPlaceSizeTextAndTabOrder) {
  ShowForm();
  const Tfnerim& f = *Form;
  const struct {
    const TControl* Control;
    const TWinControl* Parent;
    int Left, Top, Width, Height; // a width of 0: the label sizes itself to its text
    const char* Text;
    int TabOrder;
  } table[] = {
      {f.Panel3, &f, 569, 0, 202, 550, "", 0},
      {f.nerim, f.Panel3, 0, 0, 202, 550, "", 0},
      {f.Panel2, &f, 0, 0, 569, 550, "", 1},
      {f.Panel1, f.Panel2, 0, 0, 569, 550, "", 0},
      {f.PB1, f.Panel1, 0, 0, 569, 550, "", -1},
      {f.Label7, f.nerim, 16, 16, 0, 0, "Chrononen 1", -1},
      {f.Label5, f.nerim, 16, 40, 0, 0, "Spielfeld 72", -1},
      {f.Label1, f.nerim, 16, 64, 0, 0, "Fische 2592", -1},
      {f.Label2, f.nerim, 16, 88, 0, 0, "Haie 155", -1},
      {f.Label8, f.nerim, 16, 128, 0, 0, "Anfangseinstellungen", -1},
      {f.Label6, f.nerim, 88, 150, 0, 0, "Fische     Haie", -1},
      {f.L10, f.nerim, 16, 172, 0, 0, "% Anteil", -1},
      {f.L11, f.nerim, 16, 196, 0, 0, "Brutzeit", -1},
      {f.L12, f.nerim, 16, 220, 0, 0, "Fastenzeit", -1},
      {f.Label4, f.nerim, 24, 308, 0, 0, "Verzögerung", -1},
      {f.Label3, f.nerim, 24, 340, 0, 0, "Schrittweite", -1},
      {f.Edit3, f.nerim, 80, 168, 49, 22, "50", 0},
      {f.Edit4, f.nerim, 136, 168, 49, 22, "3", 1},
      {f.Edit5, f.nerim, 80, 192, 49, 22, "6", 2},
      {f.Edit6, f.nerim, 136, 192, 49, 22, "12", 3},
      {f.Edit7, f.nerim, 136, 216, 49, 22, "3", 4},
      {f.Edit1, f.nerim, 112, 304, 41, 22, "0", 7},
      {f.Edit2, f.nerim, 112, 336, 41, 22, "1", 9},
      {f.UpDown1, f.nerim, 153, 304, 16, 22, "", -1},
      {f.UpDown2, f.nerim, 153, 336, 16, 22, "", -1},
      {f.C2, f.nerim, 16, 248, 137, 17, "Spielvariante 2", 5},
      {f.C3, f.nerim, 16, 272, 177, 17, "Stop bei Aussterben", 6},
      {f.Button1, f.nerim, 24, 384, 145, 25, "Simulation (F2)", 11},
      {f.Button2, f.nerim, 24, 416, 145, 25, "Einzelschritt", 12},
      {f.Button3, f.nerim, 24, 464, 145, 25, "Ausgangssituation", 13},
  };
  for (const auto& row : table) {
    // Adds the component's name to a failure, which would otherwise point only at the shared loop
    // body.
    SCOPED_TRACE(row.Control->Name);
    EXPECT_EQ(row.Control->Parent(), row.Parent);
    EXPECT_EQ(row.Control->Left(), row.Left);
    EXPECT_EQ(row.Control->Top(), row.Top);
    // The size of a self-sizing label depends on the font, so there only a width above 0 is
    // demanded.
    if (row.Width != 0) {
      EXPECT_EQ(row.Control->Width(), row.Width);
      EXPECT_EQ(row.Control->Height(), row.Height);
    } else {
      EXPECT_GT(row.Control->Width(), 0);
    }
    EXPECT_EQ(TextOf(row.Control), row.Text);
    // Positions count within the parent, which is why Panel3 and nerim can both be 0. A row with
    // -1 leaves the tab order unchecked.
    if (row.TabOrder >= 0) {
      EXPECT_EQ(row.Control->TabOrder(), row.TabOrder);
    }
  }
}

TEST_F(Layout, WindowHasItsCaptionFixedClientAreaAndMenuBar) {
  ShowForm();
  EXPECT_EQ(Form->Caption(), "Nerim-Simulation");
  // The two panels side by side fill the client area: 569 + 202 = 771.
  EXPECT_EQ(Form->ClientWidth(), 771);
  EXPECT_EQ(Form->ClientHeight(), 550);
  QMainWindow* window = Form->Window();
  // Equal minimum and maximum sizes are what pin the window's size in Qt.
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the user cannot resize it";
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->menuBar(), Form->MM1->Bar());
}

// The form is not shown here, so captions, shortcuts and check marks must already be in place once
// the constructor and OnCreate are through.
TEST_F(Layout, MenuHasItsItemsShortcutsAndStartingCheckMarks) {
  const Tfnerim& f = *Form;
  // The specified entries first, in their order; "Auswertung" only after them.
  ASSERT_EQ(f.MM1->Items(), (std::vector<TMenuItem*>{f.M2, f.M3, f.M20}));
  EXPECT_EQ(f.M3->Items(), (std::vector<TMenuItem*>{f.M15, f.M4, f.N3, f.M11, f.M14, f.M18}));
  const struct {
    TMenuItem* Item;
    const char* Caption;
    TShortCut Key;
    bool Checked;
  } table[] = {
      {f.M2, "Ende", 27, false},
      {f.M3, "Steuerung", 0, false},
      {f.M15, "Simulation", 113, false},
      {f.M4, "Einzelschritt", 32, false},
      {f.N3, "-", 0, false},
      {f.M11, "Spielfeld löschen", 0, false},
      {f.M14, "zufällige Ausgangsposition", 0, false},
      {f.M18, "Hilfslinien", 0, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Caption);
    EXPECT_EQ(row.Item->Caption(), row.Caption);
    EXPECT_EQ(row.Item->ShortCut(), row.Key);
    EXPECT_EQ(row.Item->Checked(), row.Checked);
  }
  EXPECT_TRUE(f.C3->Checked());
  EXPECT_FALSE(f.C2->Checked());
}

TEST_F(Layout, TabWalksTheFieldsBoxesAndButtonsInOrderAndStartsAgain) {
  ShowForm();
  const Tfnerim& f = *Form;
  EXPECT_TRUE(f.Edit3->Focused()) << "focus starts in the first tab stop";
  // The list starts with Edit4 because Edit3 already has the focus, and ends with Edit3 to prove
  // that the walk wraps around. The order is that of the tab positions within nerim, so C2 and C3
  // come between Edit7 and Edit1.
  const std::vector<const TControl*> expected = {f.Edit4,   f.Edit5,   f.Edit6,   f.Edit7,
                                                 f.C2,      f.C3,      f.Edit1,   f.Edit2,
                                                 f.Button1, f.Button2, f.Button3, f.Edit3};
  for (const TControl* next : expected) {
    // The key goes to whatever has the focus, so each press builds on the one before; after one
    // wrong stop the later ones are likely to fail too.
    PressKey(Qt::Key_Tab);
    EXPECT_TRUE(next->Focused()) << "expected the focus in " << next->Name;
  }
}

// Compares the form before and after its first paint: the bare captions gain their numbers, and
// the board bitmap comes into being at the size of PB1.
TEST_F(Layout, LabelsKeepTheirCaptionsUntilTheFirstRepaint) {
  EXPECT_EQ(CounterLabels(),
            (std::vector<std::string>{"Chrononen", "Spielfeld", "Fische", "Haie"}));
  EXPECT_EQ(Form->BoardBitmap, nullptr);
  ShowForm();
  EXPECT_EQ(CounterLabels(),
            (std::vector<std::string>{"Chrononen 1", "Spielfeld 72", "Fische 2592", "Haie 155"}));
  // An assertion that ends the test, since the lines below dereference the bitmap.
  ASSERT_NE(Form->BoardBitmap, nullptr);
  EXPECT_EQ(Form->BoardBitmap->Width(), 569);
  EXPECT_EQ(Form->BoardBitmap->Height(), 550);
  // Cells are square with whole-pixel sides: 72 cells of 7 pixels take 504 of the 550 available,
  // while 8 pixels would need 576, more than either side of the bitmap.
  EXPECT_EQ(fnerim->Board.CellSize, 7);
}

TEST_F(Layout, DestroyingTheFormReleasesTheBitmap) {
  ShowForm();
  // The fixture's destructor fires OnDestroy once more, so the handler has to cope with a second
  // call when the bitmap is already gone.
  FireEvent(Form->OnDestroy, Form);
  EXPECT_EQ(Form->BoardBitmap, nullptr);
}

} // namespace
