// The menu bar by keyboard as one rule for every backend: key strokes in, the chosen entry, the
// open menu, the chosen item and the command performed out.
#include "MenuKeyboard.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace {

// Feeds key strokes to the menu rule without any window and checks the view they lead to and the
// command they perform. Entry builds the menu data, calling itself for the items and marking the
// caption "-" as an entry that cannot be chosen. Each case names a starting view, its strokes and
// the expected end; the test passes every stroke the view the last one left and keeps one
// TMenuKeyboard for the whole case, so that a release of Alt can depend on what came before it.
TMenuEntry Entry(const char* caption, std::initializer_list<const char*> items = {}) {
  TMenuEntry entry{InitialOf(caption), std::string_view(caption) != "-", {}};
  for (const char* item : items) entry.Items.push_back(Entry(item));
  return entry;
}

// The window's own menu, and one more entry whose caption begins with an umlaut.
const std::vector<TMenuEntry> Bar = {
    Entry("Ende"),
    Entry("Steuerung", {"Simulation", "Einzelschritt", "-", "Spielfeld löschen",
                        "zufällige Ausgangsposition", "Hilfslinien"}),
    Entry("Auswertung", {"Verlauf anzeigen", "Verlauf speichern…"}),
    Entry("Ändern", {"Erste", "Zweite"}),
};

struct TStroke {
  TKeyPress Key;
  bool Release = false;
};

// The inner braces fill the key and leave Release at false.
TStroke Down(TShortCut code, char32_t text = 0) { return {{code, text}}; }
// A letter's key code is its capital while the text stays small: 's' gives the code 'S' and the
// text "s". The sum holds only for a to z.
TStroke Letter(char letter) { return Down(TShortCut(letter - 'a' + 'A'), char32_t(letter)); }
TStroke AltDown() { return Down(VK_MENU | AltBit); }
TStroke AltUp() { return {{VK_MENU}, true}; }

// A view reads as chosen entry, open or not, and item, counted from 0 with -1 for no item.
// Separators count: {1, true, 3} is the open menu Steuerung at "Spielfeld löschen", with the line
// at 2.
struct TCase {
  const char* Name;
  TMenuView Start;
  std::vector<TStroke> Strokes;
  TMenuView End;
  bool Used = true;  // the last stroke
  int ActEntry = -1; // the command performed, if any: entry and item (-1: the entry itself)
  int ActItem = -1;
  // ActEntry and ActItem are compared only if this is true, so other cases can leave them out.
  bool Acts = false;
};

// GoogleTest finds this function by its name and shows the case's name in a failure instead of its
// raw bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

class MenuKeyboardTest : public testing::TestWithParam<TCase> {};

TEST_P(MenuKeyboardTest, LeadsToTheViewAndCommand) {
  const TCase& c = GetParam();
  TMenuKeyboard keyboard;
  TMenuView view = c.Start;
  TMenuStep step;
  int acts = 0;
  for (const TStroke& stroke : c.Strokes) {
    step = stroke.Release ? keyboard.KeyUp(Bar, view, stroke.Key.Code)
                          : keyboard.KeyDown(Bar, view, stroke.Key);
    view = step.Next;
    // Act is added up over all strokes, so a command performed too early or twice is noticed as
    // well.
    acts += step.Act;
  }
  EXPECT_EQ(view, c.End) << "chosen " << view.Chosen << " open " << view.Open << " item "
                         << view.Item;
  // Here step is the one from the last stroke. A stroke that performs a command must therefore be
  // the last of its case, or the entry and item below would be read from a later step.
  EXPECT_EQ(step.Used, c.Used);
  EXPECT_EQ(acts, c.Acts ? 1 : 0);
  if (c.Acts) {
    EXPECT_EQ(step.ActEntry, c.ActEntry);
    EXPECT_EQ(step.ActItem, c.ActItem);
  }
}

constexpr TMenuView None{};
constexpr TMenuView OnEnde{0, false, -1};

// The values after the end view are Used, ActEntry, ActItem and Acts, in that order. Letters
// search onwards from the chosen item and wrap: in Steuerung "s" leads from 0 to 3, and once more
// back to 0. Moving along the bar wraps too: left from entry 0 gives 3, and right from 3 gives
// Ende, which has no items and so stays closed. The umlaut is recognised by its text, as its
// stroke carries no key code but the Alt bit.
INSTANTIATE_TEST_SUITE_P(
    Rules, MenuKeyboardTest,
    testing::Values(
        TCase{"F10ChoosesTheFirstEntry", None, {Down(VK_F10)}, OnEnde},
        TCase{"F10AgainLeaves", OnEnde, {Down(VK_F10)}, None},
        TCase{"AltAloneChoosesTheFirstEntry", None, {AltDown(), AltUp()}, OnEnde},
        TCase{"AltAloneAgainLeaves", {1, true, 0}, {AltDown(), AltUp()}, None},
        // A slip of Alt+E must not end the program: Ende is only chosen, Enter then acts.
        TCase{"AltWithTheLetterOfACommandOnlyChoosesIt",
              None,
              {AltDown(), Down('E' | AltBit, U'e'), AltUp()},
              OnEnde},
        TCase{"EnterPerformsTheChosenCommandAndLeaves",
              None,
              {Down('E' | AltBit), Down(VK_RETURN)},
              None,
              true,
              0,
              -1,
              true},
        TCase{"AltWithALetterOpensItsMenuAtTheFirstItem", None, {Down('S' | AltBit)}, {1, true, 0}},
        TCase{"ALetterOnTheChosenBarOpensItsMenu", OnEnde, {Letter('s')}, {1, true, 0}},
        TCase{"LettersInAMenuChooseTheItemsOfThatInitialInTurn",
              {1, true, 0},
              {Letter('s')},
              {1, true, 3}},
        TCase{"LettersCycleBackToTheFirstOfThatInitial",
              {1, true, 0},
              {Letter('s'), Letter('s')},
              {1, true, 0}},
        TCase{"ALetterChoosesWithoutActing", {1, true, 0}, {Letter('h')}, {1, true, 5}},
        TCase{"ALetterWithoutAnItemChangesNothing", {1, true, 1}, {Letter('q')}, {1, true, 1}},
        TCase{"EnterPerformsTheChosenItem",
              {1, true, 0},
              {Letter('e'), Down(VK_RETURN)},
              None,
              true,
              1,
              1,
              true},
        TCase{"SpacePerformsTheChosenItem", {1, true, 3}, {Down(VK_SPACE)}, None, true, 1, 3, true},
        TCase{"DownPassesTheSeparator", {1, true, 1}, {Down(VK_DOWN)}, {1, true, 3}},
        TCase{"UpFromTheFirstItemGoesToTheLast", {1, true, 0}, {Down(VK_UP)}, {1, true, 5}},
        TCase{"EscClosesTheMenuAndKeepsItsEntry", {1, true, 3}, {Down(VK_ESCAPE)}, {1, false, -1}},
        TCase{"EscOnTheBarLeavesIt", {1, false, -1}, {Down(VK_ESCAPE)}, None},
        TCase{"RightOpensTheNextMenu", {1, true, 3}, {Down(VK_RIGHT)}, {2, true, 0}},
        TCase{"RightFromTheLastEntryComesRound", {3, true, 0}, {Down(VK_RIGHT)}, OnEnde},
        TCase{"LeftOnTheBarOnlyMoves", OnEnde, {Down(VK_LEFT)}, {3, false, -1}},
        TCase{"DownOnTheBarOpensTheMenu", {1, false, -1}, {Down(VK_DOWN)}, {1, true, 0}},
        TCase{"AnUmlautChoosesItsEntry", None, {Down(AltBit, U'Ä')}, {3, true, 0}},
        TCase{"ShortcutsWaitWhileTheBarIsChosen", OnEnde, {Down(VK_F2)}, OnEnde},
        TCase{"AKeyWithAltTypesNothing", None, {Down('X' | AltBit, U'x')}, None},
        TCase{"ADigitWithAltTypesNothing", None, {Down('1' | AltBit, U'1')}, None},
        // AltGr is Ctrl with Alt: it types a character such as "@".
        TCase{"AltGrTypes", None, {Down('Q' | AltBit | CtrlBit, U'@')}, None, false},
        TCase{"OtherKeysPassWhileNothingIsChosen", None, {Down(VK_F2)}, None, false},
        TCase{"ALetterPassesWhileNothingIsChosen", None, {Letter('s')}, None, false}));

} // namespace
