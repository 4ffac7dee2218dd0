// The scenarios of tests/scenarios/window.txt on the desktop: the real window on Qt's offscreen
// platform, keys as the keyboard gives them, and what a person sees read from the widgets. The
// page runs the same table (tests/web).
#include "FormFixture.h"
#include "PalettePicture.h"
#include "PictureWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// One row of the table. Where is compared with "form" and "companion", and other text selects the
// drawing tool; Keys are pressed in order, and Seen maps each name SeenAs knows to the text
// expected after the last key.
struct TScenario {
  std::string Name;
  std::string Where;
  std::vector<std::string> Keys;
  std::map<std::string, std::string> Seen;
};

// GoogleTest finds this by argument-dependent lookup and so prints the name for a parameter, not
// the raw bytes of the struct.
void PrintTo(const TScenario& scenario, std::ostream* out) { *out << scenario.Name; }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Text of blanks alone must leave early, as substr throws for a start of npos. For "  F2 " first
  // is 2 and the last non-blank is 3, so two characters are kept. Tabs are not trimmed.
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What is seen: "name=value" pairs; a value runs up to the next pair, so it may hold blanks.
std::map<std::string, std::string> SeenOf(const std::string& text) {
  std::map<std::string, std::string> seen;
  std::string name;
  for (const std::string& word : Words(text)) {
    // A word holding '=' starts a new pair, so later words of a value must not contain one.
    // "item=A B kind=Hai" gives item "A B" and kind "Hai". A name given twice keeps its last
    // value.
    const auto equals = word.find('=');
    if (equals != std::string::npos) {
      name = word.substr(0, equals);
      seen[name] = word.substr(equals + 1);
    } else if (!name.empty()) {
      // Words has dropped the original spacing, so a run of blanks within a value comes back as
      // one. Words before the first pair have no name and are skipped.
      seen[name] += " " + word;
    }
  }
  return seen;
}

std::vector<TScenario> Scenarios() {
  std::ifstream file(NERIM_SCENARIOS);
  std::vector<TScenario> scenarios;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream columns(line);
    for (std::string field; std::getline(columns, field, '|');) fields.push_back(Trimmed(field));
    // Only rows of exactly four fields become scenarios. Getline yields no field after a closing
    // '|', so a row with nothing to check still needs a blank behind its last bar.
    if (fields.size() == 4)
      scenarios.push_back({fields[0], fields[1], Words(fields[2]), SeenOf(fields[3])});
  }
  return scenarios;
}

// Keys whose names are longer than one character. Press looks them up with at(), so a name not
// listed here throws and fails the test instead of pressing nothing.
const std::map<std::string, Qt::Key> NamedKeys = {
    {"F2", Qt::Key_F2},       {"F3", Qt::Key_F3},         {"F4", Qt::Key_F4},
    {"F10", Qt::Key_F10},     {"Escape", Qt::Key_Escape}, {"Return", Qt::Key_Return},
    {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},     {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right}, {"space", Qt::Key_Space},   {"Tab", Qt::Key_Tab},
};
const std::map<std::string, Qt::KeyboardModifier> Modifiers = {
    {"alt", Qt::AltModifier}, {"ctrl", Qt::ControlModifier}, {"shift", Qt::ShiftModifier}};

// Qt numbers its digit and letter keys consecutively: '7' becomes Key_0 + 7 and 'c' becomes Key_A
// + 2. Letters must be lower case, since other characters would give an unrelated key.
Qt::Key LetterOrDigitKey(char key) {
  return key >= '0' && key <= '9' ? Qt::Key(Qt::Key_0 + (key - '0'))
                                  : Qt::Key(Qt::Key_A + (key - 'a'));
}

class Scenario : public FormTest, public testing::WithParamInterface<TScenario> {
protected:
  QMenuBar* Bar() const { return Form->Window()->menuBar(); }
  // Null when no popup is open or when the popup is not a menu. Of nested menus Qt reports the
  // innermost, which is also the one that takes the keys.
  static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  QWidget* CompanionWindow() const { return Form->Companion->Handle(); }
  QWidget* DrawToolWindow() const { return Form->DrawTool->Handle(); }
  // The window the keys go to, other than the form's.
  QWidget* KeyWindow = nullptr;

  // An open menu has the keyboard; else the focused control of the window the keys are for.
  QWidget* Target(bool inOther) const {
    if (QMenu* menu = OpenMenu()) return menu;
    QWidget* window = inOther ? KeyWindow : Form->Window();
    QWidget* focus = QApplication::focusWidget();
    // The application's focus may still lie in another window; the keys then go to the wanted
    // window itself.
    return focus && focus->window() == window ? focus : window;
  }

  void Press(const std::string& key, bool inOther) {
    QWidget* target = Target(inOther);
    if (key == "alt") {
      QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
      // The target is looked up again because pressing Alt may have moved the focus. The release
      // carries no modifier, as Alt is no longer held by then.
      QTest::keyRelease(Target(inOther), Qt::Key_Alt, Qt::NoModifier);
    } else {
      const auto plus = key.find('+');
      const std::string name = plus == std::string::npos ? key : key.substr(plus + 1);
      // At most one modifier is understood: "alt+d" splits into "alt" and "d", while a second '+'
      // would stay in the name and make NamedKeys.at throw.
      const Qt::KeyboardModifier modifier =
          plus == std::string::npos ? Qt::NoModifier : Modifiers.at(key.substr(0, plus));
      QTest::keyClick(target, name.size() == 1 ? LetterOrDigitKey(name[0]) : NamedKeys.at(name),
                      modifier);
    }
    Dispatch();
  }

  static std::string CaptionOf(const QAction* action) {
    // Qt writes a shortcut behind a tab in the action's text, so only the part before it is the
    // caption. A null action, as when nothing is chosen, reads "-".
    return action ? action->text().split('\t').front().toStdString() : "-";
  }

  // The bar entry chosen by keyboard or with its menu open, and the item chosen in that menu.
  std::string ChosenEntry() const {
    if (QMenu* menu = OpenMenu()) return CaptionOf(menu->menuAction());
    return Bar()->hasFocus() ? CaptionOf(Bar()->activeAction()) : "-";
  }
  static std::string ChosenItem() {
    QMenu* menu = OpenMenu();
    return menu ? CaptionOf(menu->activeAction()) : "-";
  }

  std::string SeenAs(const std::string& what) const {
    if (what == "bar") return ChosenEntry();
    if (what == "item") return ChosenItem();
    // Cuts off the ten characters of the prefix, so "Chrononen 12" reads "12". A caption shorter
    // than that makes substr throw.
    if (what == "chronons") return Form->Label7->Caption().substr(std::string("Chrononen ").size());
    if (what == "companion") return Form->Companion->Visible() ? "shown" : "hidden";
    if (what == "drawtool") return Form->DrawTool->Visible() ? "shown" : "hidden";
    if (what == "ended") return Form->Window()->isVisible() ? "no" : "yes";
    if (what == "delay") return Form->Edit1->Text();
    if (what == "kind" || what == "brush" || what == "focus") {
      // PaletteSeen derives the tile width from the picture's width, so the child widget is
      // grabbed alone, without the window around it.
      const TPaletteSeen seen = PaletteSeen(DrawToolWindow()->childAt(4, 4)->grab().toImage());
      return what == "kind" ? seen.Kind : what == "brush" ? seen.Brush : seen.Focus;
    }
    // A misspelt name in the table thus fails its comparison and shows up in the message.
    return "(unknown: " + what + ")";
  }
};

TEST_P(Scenario, ShowsWhatThePageShows) {
  const TScenario& scenario = GetParam();
  ShowForm();
  const bool inOther = scenario.Where != "form";
  if (inOther) {
    const bool companion = scenario.Where == "companion";
    KeyWindow = companion ? CompanionWindow() : DrawToolWindow();
    // This key must go to the form, which opens the other window; hence false although KeyWindow
    // is already set.
    Press(companion ? "F3" : "F4", false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(KeyWindow));
    // Target accepts the focused control only if it lies in KeyWindow, so the window is activated
    // and given time before the scenario's keys start.
    KeyWindow->activateWindow();
    QTest::qWait(20);
  }
  for (const std::string& key : scenario.Keys) Press(key, inOther);
  for (const auto& [what, value] : scenario.Seen) EXPECT_EQ(SeenAs(what), value) << what;
  // The active popup belongs to the whole application, so a menu left open would catch the keys of
  // the next scenario.
  if (QMenu* menu = OpenMenu()) menu->close();
}

// GoogleTest takes the row's name as part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, Scenario, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<TScenario>& info) {
                           return info.param.Name;
                         });

} // namespace
