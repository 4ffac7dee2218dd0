// The settings fields in the window: each field feeds its setting with its fallback, one change
// re-reads all six, the delay is read strictly, and the up-downs step within their ranges.
#include "FormFixture.h"

#include <QTest>
#include <QToolButton>

namespace {

class Settings : public FormTest {};

TEST_F(Settings, TypingIntoAFieldSetsItsSettingWithTheFallbacks) {
  ShowForm();
  // The rows run in order on one form, so each starts from the settings the previous one left.
  // Setting points into the live settings and is read after the typing. "$" marks a hexadecimal
  // number, so "$10" gives 16; "2147483648" is one more than a signed 32-bit integer holds and
  // gives the fallback 50.
  const struct {
    TEdit* Edit;
    const char* Text;
    const std::int32_t* Setting; // where the window keeps it
    std::int32_t Expected;
  } table[] = {
      {Form->Edit3, "", &fnerim->Ocean.Settings().FishPercent, 50},
      {Form->Edit3, "-5", &fnerim->Ocean.Settings().FishPercent, 50},
      {Form->Edit3, "70", &fnerim->Ocean.Settings().FishPercent, 70},
      {Form->Edit4, " 7", &fnerim->Ocean.Settings().SharkPercent, 7},
      {Form->Edit4, "-7x", &fnerim->Ocean.Settings().SharkPercent, 7},
      {Form->Edit4, "0", &fnerim->Ocean.Settings().SharkPercent, 3},
      {Form->Edit5, "1.5", &fnerim->Ocean.Settings().FishBreed, 6},
      {Form->Edit5, "300", &fnerim->Ocean.Settings().FishBreed, 300},
      {Form->Edit6, "12abc", &fnerim->Ocean.Settings().SharkBreed, 12},
      {Form->Edit6, "1", &fnerim->Ocean.Settings().SharkBreed, 12},
      {Form->Edit2, "$10", &fnerim->Board.StepWidth, 16},
      {Form->Edit2, "-$10", &fnerim->Board.StepWidth, 1},
      {Form->Edit3, "2147483648", &fnerim->Ocean.Settings().FishPercent, 50},
  };
  for (const auto& row : table) {
    TypeInto(row.Edit, row.Text);
    EXPECT_EQ(*row.Setting, row.Expected) << row.Edit->Name << " '" << row.Text << "'";
    EXPECT_EQ(row.Edit->Text(), row.Text) << "the field keeps its text";
  }
}

TEST_F(Settings, FastingTimeIsReducedToEightBits) {
  ShowForm();
  // The value is taken modulo 256 before the fallback is chosen: 300 - 256 = 44 and -1 becomes
  // 255, while 256 becomes 0 and so ends at 3 just as "0" does.
  const struct {
    const char* Text;
    int Expected;
  } table[] = {{"256", 3}, {"257", 1}, {"300", 44}, {"-1", 255}, {"0", 3}, {"9", 9}};
  for (const auto& row : table) {
    TypeInto(Form->Edit7, row.Text);
    EXPECT_EQ(fnerim->Ocean.Settings().SharkStarve, row.Expected) << row.Text;
  }
}

TEST_F(Settings, OneChangeRereadsAllSixFields) {
  ShowForm();
  Form->Edit3->SetText("80");
  Form->Edit5->SetText("9");
  TModelSettings lost = fnerim->Ocean.Settings(); // as if the change events had been lost
  lost.FishPercent = 1;
  lost.FishBreed = 2;
  lost.SharkStarve = 77;
  fnerim->Ocean.SetSettings(lost);
  // Typing into the drawing interval alone must bring back the three settings overwritten above.
  // SharkStarve returns to 3 from a field this test never touches.
  TypeInto(Form->Edit2, "4");
  EXPECT_EQ(fnerim->Ocean.Settings().FishPercent, 80);
  EXPECT_EQ(fnerim->Ocean.Settings().FishBreed, 9);
  EXPECT_EQ(fnerim->Ocean.Settings().SharkStarve, 3);
  EXPECT_EQ(fnerim->Board.StepWidth, 4);
}

TEST_F(Settings, TheDelayIsReadStrictlyAndABadTextShowsTheErrorBoxOncePerChange) {
  ShowForm();
  {
    // TypeInto empties the field before it types, so two changes arrive: the empty text raises the
    // one box, then "7" is accepted. The block ends this watcher before the table creates its own.
    ErrorBoxWatcher watcher;
    TypeInto(Form->Edit1, "7");
    EXPECT_EQ(watcher.Seen().Shown, 1) << "the emptied field is no number";
  }
  EXPECT_EQ(fnerim->Delay, 7);
  // The rows depend on their order: "21" is limited to 20, and the rejected texts after it must
  // leave that 20 in place. A leading blank is accepted, a trailing one is not.
  const struct {
    const char* Text;
    const char* Message; // empty when the text is taken
    std::int32_t Delay;
  } table[] = {
      {" 5", "", 5},
      {"+5", "", 5},
      {"$A", "", 10},
      {"-3", "", -3},
      {"21", "", 20},
      {"5x", "'5x' is not a valid integer value.", 20},
      {"-", "'-' is not a valid integer value.", 20},
      {"5 ", "'5 ' is not a valid integer value.", 20},
  };
  for (const auto& row : table) {
    ErrorBoxWatcher watcher;
    // SetText makes a single change without emptying the field first, so a bad text counts exactly
    // one box and a good one none.
    Form->Edit1->SetText(row.Text);
    Dispatch();
    EXPECT_EQ(fnerim->Delay, row.Delay) << "'" << row.Text << "'";
    EXPECT_EQ(watcher.Seen().Shown, row.Message[0] ? 1 : 0) << "'" << row.Text << "'";
    EXPECT_EQ(watcher.Seen().Text, row.Message);
    if (row.Message[0]) {
      EXPECT_EQ(watcher.Seen().Caption, "Nerim");
    }
    EXPECT_EQ(Form->Edit1->Text(), row.Text);
  }
  ErrorBoxWatcher watcher;
  // The empty text is rejected like any other bad text, and the delay keeps the 20 from the table.
  Form->Edit1->SetText("");
  EXPECT_EQ(watcher.Seen().Text, "'' is not a valid integer value.");
  EXPECT_EQ(fnerim->Delay, 20);
}

QToolButton* Arrow(TUpDown* upDown, Qt::ArrowType direction) {
  for (auto* button : static_cast<QWidget*>(upDown->Handle())->findChildren<QToolButton*>())
    if (button->arrowType() == direction) return button;
  // Null when the control has no such button; the caller must check before clicking.
  return nullptr;
}

TEST_F(Settings, UpDownsStepDelayAndDrawingIntervalAndStopAtTheirEnds) {
  ShowForm();
  QToolButton* delayUp = Arrow(Form->UpDown1, Qt::UpArrow);
  QToolButton* delayDown = Arrow(Form->UpDown1, Qt::DownArrow);
  QToolButton* widthUp = Arrow(Form->UpDown2, Qt::UpArrow);
  ASSERT_TRUE(delayUp && delayDown && widthUp);
  std::vector<int> delays;
  // Starting at 0, the first click gives 1 and the twentieth, at index 19, gives 20. The last two
  // clicks must change nothing.
  for (int click = 0; click < 22; ++click) {
    QTest::mouseClick(delayUp, Qt::LeftButton);
    delays.push_back(fnerim->Delay);
  }
  EXPECT_EQ(delays.front(), 1);
  EXPECT_EQ(delays[19], 20);
  EXPECT_EQ(delays.back(), 20);
  EXPECT_EQ(Form->Edit1->Text(), "20");
  QTest::mouseClick(delayDown, Qt::LeftButton);
  EXPECT_EQ(fnerim->Delay, 19);
  // From 19, nineteen clicks reach 0 and the other eleven push against the lower end. The field
  // itself accepts "-3", but the arrows stop at 0.
  for (int click = 0; click < 30; ++click) QTest::mouseClick(delayDown, Qt::LeftButton);
  EXPECT_EQ(fnerim->Delay, 0);
  // More clicks than the 99 single steps from 1 to 100, so the upper end is reached and then
  // pushed against.
  for (int click = 0; click < 120; ++click) QTest::mouseClick(widthUp, Qt::LeftButton);
  EXPECT_EQ(fnerim->Board.StepWidth, 100);
  EXPECT_EQ(Form->Edit2->Text(), "100");
}

} // namespace
