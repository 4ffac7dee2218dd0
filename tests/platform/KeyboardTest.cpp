// Main-menu shortcuts act before the focused control sees the key, wherever the focus is; with a
// modifier that is not part of the shortcut the key is an ordinary key.
#include "PictureWindow.h"
#include "SysUtils.h"
#include "WidgetProbe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <iterator>

namespace {

// Keys are sent straight to controls, a companion window or an open menu, and the form's log tells
// who acted on them. A table of keys is combined with each kind of control, and most of it is used
// again for the companion window. The single tests cover what a table cannot: typed text, repeated
// keys, focus, open menus, modal boxes and a form without a menu. An empty Fired means that no
// menu item may act.
struct TKeyCase {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  TLog Fired;
};

void PrintTo(const TKeyCase& c, std::ostream* out) { *out << c.Name; }

// The lower entries differ from a shortcut by one added or missing modifier, or use a key no item
// has; both must leave the menu alone.
const TKeyCase KeyCases[] = {
    {"Esc", Qt::Key_Escape, Qt::NoModifier, {"End"}},
    {"F2", Qt::Key_F2, Qt::NoModifier, {"Run"}},
    {"Space", Qt::Key_Space, Qt::NoModifier, {"Step"}},
    {"CtrlG", Qt::Key_G, Qt::ControlModifier, {"Grid"}},
    {"ShiftEsc", Qt::Key_Escape, Qt::ShiftModifier, {}},
    {"ShiftF2", Qt::Key_F2, Qt::ShiftModifier, {}},
    {"CtrlSpace", Qt::Key_Space, Qt::ControlModifier, {}},
    {"AltF2", Qt::Key_F2, Qt::AltModifier, {}},
    {"PlainG", Qt::Key_G, Qt::NoModifier, {}},
    {"CtrlShiftG", Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, {}},
    {"F3", Qt::Key_F3, Qt::NoModifier, {}},
};

enum class TTarget { Edit, Plain, Check, Button, Title, Box };

// The controls exist only once the form is built, so the parameters carry an enum and the test
// looks the control up here.
TControl* ControlOf(TTestForm& form, TTarget target) {
  switch (target) {
  case TTarget::Edit:
    return form.Edit;
  case TTarget::Plain:
    return form.Plain;
  case TTarget::Check:
    return form.Check;
  case TTarget::Button:
    return form.Button;
  case TTarget::Title:
    return form.Title;
  case TTarget::Box:
    return form.Box;
  }
  return nullptr;
}

// What the menu items logged, without what the controls logged.
TLog MenuEntries(const TLog& log) {
  TLog fromMenu;
  std::copy_if(log.begin(), log.end(), std::back_inserter(fromMenu), [](const std::string& entry) {
    // These must match the names the form's menu handlers log; an item with another name would be
    // filtered out unnoticed.
    return entry == "End" || entry == "Run" || entry == "Step" || entry == "Grid";
  });
  return fromMenu;
}

// Eleven keys times six controls give 66 tests, each with a form of its own.
class ShortCutTest : public FormTest,
                     public testing::WithParamInterface<std::tuple<TKeyCase, TTarget>> {};

TEST_P(ShortCutTest, FiresExactlyTheMenuItemOfAPlainShortcut) {
  auto [key, target] = GetParam();
  QTest::keyClick(ControlOf(*Form, target)->Handle(), key.Key, key.Modifiers);
  // Without a shortcut the control gets the key and may log something itself, so just the menu's
  // entries are compared. When a shortcut fires, the whole log has to match, which proves the
  // control got nothing.
  EXPECT_EQ(MenuEntries(Form->Log), key.Fired);
  if (!key.Fired.empty()) {
    EXPECT_EQ(Form->Log, key.Fired) << "the control saw the key too";
  }
}

std::string ShortCutCaseName(const testing::TestParamInfo<std::tuple<TKeyCase, TTarget>>& info) {
  // Indexed by the enum's value, so the order here must follow TTarget. The result is, for
  // example, "CtrlGInEdit".
  static const char* const targets[] = {"Edit", "Plain", "Check", "Button", "Title", "Box"};
  auto [key, target] = info.param;
  return std::string(key.Name) + "In" + targets[int(target)];
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortCutTest,
                         testing::Combine(testing::ValuesIn(KeyCases),
                                          testing::Values(TTarget::Edit, TTarget::Plain,
                                                          TTarget::Check, TTarget::Button,
                                                          TTarget::Title, TTarget::Box)),
                         ShortCutCaseName);

class CompanionShortCutTest : public FormTest, public testing::WithParamInterface<TKeyCase> {};

// The companion has no menu of its own, and a user who clicked into it still means the form's keys.
TEST_P(CompanionShortCutTest, FiresTheOwningFormsMenuItemThere) {
  const TKeyCase& key = GetParam();
  // The form owns the companion, so the test does not delete it.
  auto* companion = new TPictureWindow(Form.get());
  companion->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(companion->Handle()));
  // Showing the window may already have logged something; the test wants the key's effect alone.
  Form->Log.clear();
  QTest::keyClick(companion->Handle(), key.Key, key.Modifiers);
  EXPECT_EQ(MenuEntries(Form->Log), key.Fired);
}

// Esc there closes the companion rather than the form (below).
std::vector<TKeyCase> CompanionKeyCases() {
  std::vector<TKeyCase> cases;
  std::copy_if(std::begin(KeyCases), std::end(KeyCases), std::back_inserter(cases),
               [](const TKeyCase& c) { return c.Key != Qt::Key_Escape || c.Modifiers; });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, CompanionShortCutTest, testing::ValuesIn(CompanionKeyCases()),
                         [](const testing::TestParamInfo<TKeyCase>& info) {
                           return std::string(info.param.Name);
                         });

// Esc in the companion would otherwise end the whole program and lose its history unasked.
TEST_F(FormTest, EscInTheCompanionClosesOnlyTheCompanion) {
  auto* companion = new TPictureWindow(Form.get());
  int hidden = 0;
  companion->OnHide = [&](TObject*) { ++hidden; };
  companion->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(companion->Handle()));
  Form->Log.clear();
  QTest::keyClick(companion->Handle(), Qt::Key_Escape);
  // The form's Esc item would have logged "End".
  EXPECT_EQ(Form->Log, TLog{});
  EXPECT_FALSE(companion->Visible());
  // Hiding has to be reported once, not once for the key and again for the closing window.
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(Form->Window()->isVisible());
}

// Shown again while minimised, it comes back rather than staying out of sight.
TEST_F(FormTest, AMinimisedCompanionIsNotVisibleAndShowBringsItBack) {
  auto* companion = new TPictureWindow(Form.get());
  companion->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(companion->Handle()));
  // Minimised through Qt directly, as a user would do it, so Visible has to ask the window for its
  // state rather than remember the last Show.
  companion->Handle()->showMinimized();
  EXPECT_FALSE(companion->Visible());
  companion->Show();
  EXPECT_TRUE(companion->Visible());
  EXPECT_FALSE(companion->Handle()->isMinimized());
}

TEST_F(FormTest, SpaceInAnEditStepsAndTypesNothing) {
  Form->Plain->SetText("12");
  Form->Plain->SetFocus();
  QTest::keyClick(Form->Plain->Handle(), Qt::Key_Space);
  EXPECT_EQ(Form->Plain->Text(), "12");
  EXPECT_EQ(Form->Log, (TLog{"Step"}));
}

TEST_F(FormTest, ShiftSpaceTypesABlank) {
  Form->Plain->SetText("12");
  Form->Plain->SetFocus();
  // Shift is not part of the step shortcut, so the blank reaches the edit and is added after "12".
  QTest::keyClick(Form->Plain->Handle(), Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(Form->Plain->Text(), "12 ");
  EXPECT_EQ(Form->Log, TLog{});
}

TEST_F(FormTest, RepeatedKeyPressesActEachTime) {
  for (int press = 0; press < 3; ++press) {
    // The events are built by hand to set the auto-repeat flag: the first press is a fresh one,
    // the next two count as a key held down. Each must step, and none may type its blank.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", press > 0);
    QApplication::sendEvent(Form->Plain->Handle(), &repeat);
  }
  EXPECT_EQ(Form->Log, (TLog{"Step", "Step", "Step"}));
  EXPECT_EQ(Form->Plain->Text(), "");
}

TEST_F(FormTest, SpaceOnAFocusedButtonStepsInsteadOfClicking) {
  Form->Button->SetFocus();
  // Space normally clicks a focused button in Qt; a log with just "Step" shows the shortcut came
  // first.
  QTest::keyClick(Form->Button->Handle(), Qt::Key_Space);
  EXPECT_EQ(Form->Log, (TLog{"Step"}));
}

TEST_F(FormTest, EscInAnOpenMenuClosesTheMenuOnly) {
  QMenu* menu = Form->ControlItem->Action()->menu();
  // Unlike exec, popup returns at once, so the test can go on while the menu is open.
  menu->popup(Form->Window()->mapToGlobal(QPoint(0, 0)));
  Dispatch();
  ASSERT_TRUE(menu->isVisible());
  // Sent to the menu, which holds the keyboard while open; the form's Esc item must stay silent.
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(Form->Log, TLog{});
}

// Qt keeps such keys from the form by itself; a key sent to the form all the same is no shortcut.
TEST_F(FormTest, NoShortcutWhileAModalBoxIsOpen) {
  Form->Button->OnClick = [](TObject*) { throw Exception("Modal"); };
  TErrorBoxWatcher watcher;
  // Runs while the box is up and sends Esc past it to the edit. Had the shortcut been active, the
  // log would hold "End".
  watcher.WhileOpen = [this] { QTest::keyClick(Form->Edit->Handle(), Qt::Key_Escape); };
  QTest::mouseClick(Form->Button->Handle(), Qt::LeftButton);
  ASSERT_EQ(watcher.Seen().size(), 1u);
  EXPECT_EQ(Form->Log, TLog{});
}

TEST_F(FormTest, NoShortcutWhileAPopupMenuIsOpen) {
  QMenu* menu = Form->ControlItem->Action()->menu();
  menu->popup(Form->Window()->mapToGlobal(QPoint(0, 0)));
  Dispatch();
  // F2 goes to the edit, not to the menu, so it is the open popup alone that keeps "Run" out of
  // the log.
  QTest::keyClick(Form->Edit->Handle(), Qt::Key_F2);
  EXPECT_EQ(Form->Log, TLog{});
  menu->hide();
}

// With no main menu there is no shortcut to claim Space, so the blank in "a b" is typed like the
// letters.
TEST(KeyboardWithoutMenuTest, KeysReachTheControl) {
  TForm form;
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(0, 0, 80, 22);
  form.SetClientSize(100, 50);
  form.Show();
  Dispatch();
  QTest::keyClicks(edit->Handle(), "a b");
  EXPECT_EQ(edit->Text(), "a b");
}

} // namespace
