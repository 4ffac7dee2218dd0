// The up-down moves by one within Min..Max, from the edit's number when that is in range, and
// writes its position into the edit, which fires the edit's change event.
#include "WidgetProbe.h"

#include <QTest>
#include <QToolButton>

namespace {

enum class TWay { Arrow, Key };

// Text and Position are set before a single step in Direction, +1 or -1; TextAfter and
// PositionAfter are what the edit and the up-down must then hold.
struct TStepCase {
  const char* Name;
  const char* Text;
  int Position;
  int Direction;
  const char* TextAfter;
  int PositionAfter;
};

void PrintTo(const TStepCase& c, std::ostream* out) { *out << c.Name; }

// Where the text is a number in 0..10 it wins over Position: "7" with 3 steps up to 8. Malformed
// or out-of-range text leaves Position as the start: "500" with 3 gives 4. At a limit the step is
// cut off, so "10" with 2 stays at 10.
const TStepCase StepCases[] = {
    {"UpFromPosition", "", 3, +1, "4", 4},
    {"DownFromPosition", "", 3, -1, "2", 2},
    {"UpFromTheEditsNumber", "7", 3, +1, "8", 8},
    {"DownFromTheEditsNumber", "7", 3, -1, "6", 6},
    {"FromAHexNumber", "$5", 3, +1, "6", 6},
    {"FromANumberWithLeadingBlank", " 5", 3, -1, "4", 4},
    {"NumberAboveMaxIgnored", "500", 3, +1, "4", 4},
    {"NumberBelowMinIgnored", "-1", 3, -1, "2", 2},
    {"IncompleteNumberIgnored", "7x", 3, +1, "4", 4},
    {"StopsAtMax", "10", 10, +1, "10", 10},
    {"StopsAtMaxReachedByTheEdit", "10", 2, +1, "10", 10},
    {"StopsAtMin", "0", 0, -1, "0", 0},
    {"StopsAtMinReachedByTheEdit", "0", 6, -1, "0", 0},
    {"PositionBeyondMaxComesBack", "", 15, +1, "10", 10},
};

class StepTest : public FormTest, public testing::WithParamInterface<std::tuple<TStepCase, TWay>> {
protected:
  // Arrows sorts the buttons from top to bottom, so index 0 is up and 1 is down. The keys go to
  // the edit, not to the up-down, which takes no focus.
  void Step(TWay way, int direction) {
    if (way == TWay::Arrow)
      QTest::mouseClick(Arrows(*Form->Spin)[direction > 0 ? 0 : 1], Qt::LeftButton);
    else
      QTest::keyClick(Form->Edit->Handle(), direction > 0 ? Qt::Key_Up : Qt::Key_Down);
  }
};

TEST_P(StepTest, MovesByOneWithinMinAndMax) {
  auto [c, way] = GetParam();
  Form->Edit->SetText(c.Text);
  Form->Spin->SetPosition(c.Position);
  // SetText may log a change of its own; only the step's entries are to be compared.
  Form->Log.clear();
  Step(way, c.Direction);
  EXPECT_EQ(Form->Edit->Text(), c.TextAfter);
  EXPECT_EQ(Form->Spin->Position(), c.PositionAfter);
  TLog expected;
  // A step that leaves the text as it was, such as "10" at the maximum, must log no change.
  if (std::string(c.Text) != c.TextAfter) expected.push_back(std::string("Change ") + c.TextAfter);
  EXPECT_EQ(Form->Log, expected);
}

INSTANTIATE_TEST_SUITE_P(UpDown, StepTest,
                         testing::Combine(testing::ValuesIn(StepCases),
                                          testing::Values(TWay::Arrow, TWay::Key)),
                         [](const auto& info) {
                           // Gives names such as StopsAtMaxByKey; 14 cases in two ways make 28
                           // tests.
                           return std::string(std::get<0>(info.param).Name) +
                                  (std::get<1>(info.param) == TWay::Arrow ? "ByArrow" : "ByKey");
                         });

TEST_F(FormTest, CountsUpToMaxAndStays) {
  Form->Edit->SetText("8");
  Form->Log.clear();
  // Four clicks from 8 give 9, 10, 10 and 10; the last two change no text and so log nothing.
  for (int click = 0; click < 4; ++click) QTest::mouseClick(Arrows(*Form->Spin)[0], Qt::LeftButton);
  EXPECT_EQ(Form->Log, (TLog{"Change 9", "Change 10"}));
  EXPECT_EQ(Form->Spin->Position(), 10);
}

TEST_F(FormTest, SetPositionWritesNothing) {
  Form->Edit->SetText("4");
  Form->Log.clear();
  Form->Spin->SetPosition(9);
  EXPECT_EQ(Form->Edit->Text(), "4");
  EXPECT_EQ(Form->Log, TLog{});
}

TEST_F(FormTest, ArrowsAreStackedUpOverDownAndTakeNoFocus) {
  std::vector<QToolButton*> arrows = Arrows(*Form->Spin);
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(arrows[0]->arrowType(), Qt::UpArrow);
  EXPECT_EQ(arrows[1]->arrowType(), Qt::DownArrow);
  EXPECT_EQ(arrows[0]->geometry(), QRect(0, 0, 16, 11));
  EXPECT_EQ(arrows[1]->geometry(), QRect(0, 11, 16, 11));
  // The edit gets the focus first, so that a click that took it away would show.
  Form->Edit->SetFocus();
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  EXPECT_TRUE(Form->Edit->Focused());
  EXPECT_EQ(arrows[0]->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Form->Spin->Handle()->focusPolicy(), Qt::NoFocus);
}

TEST_F(FormTest, AnEditWithoutUpDownIgnoresUpAndDown) {
  Form->Plain->SetText("5");
  QTest::keyClick(Form->Plain->Handle(), Qt::Key_Up);
  EXPECT_EQ(Form->Plain->Text(), "5");
  EXPECT_EQ(Form->Edit->Text(), "0");
}

// Up in the former edit must do nothing, while in Plain it steps from 3 to 4.
TEST_F(FormTest, ReassociatingMovesTheKeysToTheNewEdit) {
  Form->Spin->SetAssociate(Form->Plain);
  Form->Plain->SetText("3");
  QTest::keyClick(Form->Edit->Handle(), Qt::Key_Up);
  QTest::keyClick(Form->Plain->Handle(), Qt::Key_Up);
  EXPECT_EQ(Form->Edit->Text(), "0");
  EXPECT_EQ(Form->Plain->Text(), "4");
}

} // namespace
