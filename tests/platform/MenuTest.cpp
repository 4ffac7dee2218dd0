// The main menu: its texts, what a click in the bar or in an open menu does, and check marks
// that only the program sets.
#include "WidgetProbe.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Checks the main menu through the Qt actions behind its items, through real mouse clicks and
// through its own search for shortcuts. The fixture's handlers write a word into Form->Log, so the
// log shows which command ran and how often. After a click the tests call Dispatch, so that
// pending events are done before the log or the menu is examined.
TEST_F(FormTest, SubmenuItemsShowTheirShortcutAfterATab) {
  // Qt draws what follows the tab in the column for shortcuts. Ende, found by Escape in a later
  // test, stands in the bar and shows its caption alone.
  EXPECT_EQ(Form->RunItem->Action()->text(), "Simulation\tF2");
  EXPECT_EQ(Form->StepItem->Action()->text(), "Einzelschritt\tSpace");
  EXPECT_EQ(Form->GridItem->Action()->text(), "Hilfslinien\tCtrl+G");
  EXPECT_EQ(Form->EndItem->Action()->text(), "Ende");
  EXPECT_EQ(Form->ControlItem->Action()->text(), "Steuerung");
  EXPECT_TRUE(Form->Line->Action()->isSeparator());
}

// Its rows that differ from the menu's background: a line is one or two of them, a text many.
int InkedRows(const QImage& area) {
  // The top right pixel serves as background, so the area must not be empty and nothing may be
  // drawn in that corner.
  const QRgb background = area.pixel(area.width() - 1, 0);
  int rows = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      if (area.pixel(x, y) != background) {
        ++rows;
        // One differing pixel is enough; leaving the row here counts it once.
        break;
      }
  return rows;
}

TEST_F(FormTest, ASeparatorDrawsItsLineAndNoText) {
  QMenu* menu = Form->ControlItem->Action()->menu();
  // The menu has not been opened, so it is styled and sized by hand first; actionGeometry depends
  // on that layout.
  menu->ensurePolished();
  menu->adjustSize();
  const QImage separator = menu->grab(menu->actionGeometry(Form->Line->Action())).toImage();
  const QImage item = menu->grab(menu->actionGeometry(Form->StepItem->Action())).toImage();
  EXPECT_TRUE(Form->Line->Action()->text().isEmpty());
  EXPECT_GE(InkedRows(separator), 1) << "the line";
  EXPECT_LE(InkedRows(separator), 2);
  EXPECT_GT(InkedRows(item), 2) << "a text inks more rows than a line";
}

TEST_F(FormTest, ShortcutsAreNotQtShortcuts) {
  // Qt would trigger an action with a shortcut of its own when the key is pressed. The key after
  // the tab is only text.
  for (TMenuItem* item : {Form->EndItem, Form->RunItem, Form->StepItem, Form->GridItem})
    EXPECT_TRUE(item->Action()->shortcut().isEmpty()) << item->Caption();
}

TEST_F(FormTest, TheBarHoldsItsItemsInOrder) {
  QMenuBar* bar = Form->Window()->menuBar();
  ASSERT_EQ(bar, Form->Menu->Bar());
  QList<QAction*> actions = bar->actions();
  // The two accesses by index below need exactly this size, so the test stops here if it differs.
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0], Form->EndItem->Action());
  EXPECT_EQ(actions[1], Form->ControlItem->Action());
  EXPECT_EQ(Form->EndItem->Action()->menu(), nullptr);
  QMenu* menu = Form->ControlItem->Action()->menu();
  ASSERT_NE(menu, nullptr);
  QList<QAction*> expected{Form->RunItem->Action(), Form->StepItem->Action(), Form->Line->Action(),
                           Form->GridItem->Action()};
  EXPECT_EQ(menu->actions(), expected);
}

TEST_F(FormTest, ClickingABarItemWithoutSubmenuActsAtOnce) {
  QMenuBar* bar = Form->Window()->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Form->EndItem->Action()).center());
  Dispatch();
  EXPECT_EQ(Form->Log, (TLog{"End"}));
}

TEST_F(FormTest, ClickingAnItemOfAnOpenMenuActsAndClosesTheMenu) {
  QMenuBar* bar = Form->Window()->menuBar();
  QMenu* menu = Form->ControlItem->Action()->menu();
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    bar->actionGeometry(Form->ControlItem->Action()).center());
  Dispatch();
  // Without an open menu the next click would say nothing about its items, so the test ends here.
  ASSERT_TRUE(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {},
                    menu->actionGeometry(Form->StepItem->Action()).center());
  Dispatch();
  EXPECT_EQ(Form->Log, (TLog{"Step"}));
  EXPECT_FALSE(menu->isVisible());
}

struct TCheckCase {
  const char* Name;
  bool Ticked;
  bool HandlerToggles;
  bool TickedAfter;
};

void PrintTo(const TCheckCase& c, std::ostream* out) { *out << c.Name; }

// FormTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second fixture base.
class CheckMarkTest : public FormTest, public testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckMarkTest, ChangesOnlyWhenTheProgramSetsIt) {
  const TCheckCase& c = GetParam();
  TMenuItem* item = Form->GridItem;
  item->SetChecked(c.Ticked);
  int clicks = 0;
  item->OnClick = [&](TObject*) {
    ++clicks;
    if (c.HandlerToggles) item->SetChecked(!item->Checked());
  };
  // Qt flips the mark of a checkable action before it reports the trigger. For TickedStaysTicked
  // that flip must be undone, as the handler leaves the mark alone and true is expected.
  item->Action()->trigger();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(item->Checked(), c.TickedAfter);
  EXPECT_EQ(item->Action()->isChecked(), c.TickedAfter);
  // An unticked item shows no empty box.
  EXPECT_EQ(item->Action()->isCheckable(), c.TickedAfter);
}

// The last argument names each test after its case, so the names must be unique and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Menu, CheckMarkTest,
                         testing::Values(TCheckCase{"TickedStaysTicked", true, false, true},
                                         TCheckCase{"UntickedStaysUnticked", false, false, false},
                                         TCheckCase{"HandlerUnticks", true, true, false},
                                         TCheckCase{"HandlerTicks", false, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormTest, FindShortCutSearchesEveryLevel) {
  EXPECT_EQ(Form->Menu->FindShortCut(VK_ESCAPE), Form->EndItem);
  EXPECT_EQ(Form->Menu->FindShortCut(VK_SPACE), Form->StepItem);
  EXPECT_EQ(Form->Menu->FindShortCut(CtrlG), Form->GridItem);
  // The whole code has to match: Space with a further bit is not the shortcut of StepItem.
  // Likewise 0 finds nothing, not even an item without a shortcut.
  EXPECT_EQ(Form->Menu->FindShortCut(0x2000 | VK_SPACE), nullptr);
  EXPECT_EQ(Form->Menu->FindShortCut(0), nullptr);
}

TEST_F(FormTest, ClickFiresTheHandlerLikeItsShortcut) {
  Form->RunItem->Click();
  EXPECT_EQ(Form->Log, (TLog{"Run"}));
}

} // namespace
