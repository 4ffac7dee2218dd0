// Every settings field given hostile texts while a run goes on: the run goes on, the lenient
// settings stay within their bounds, and each bad delay brings up one error box and changes
// nothing.
#include "FormFixture.h"

#include <QLineEdit>
#include <QTimer>

namespace {

class SettingsUnderAbuse : public FormTest {};

std::vector<QString> HostileTexts() {
  return {"",
          QString("1234567890").repeated(30),
          "-",
          "$",
          "0x",
          QString::fromUtf8("２"),
          QString::fromUtf8("Fünf"),
          QString::fromUtf8("—7"),
          QString::fromUtf8("ÿ\u00a0\u200b"),
          QString("9").repeated(10000),
          QString("x").repeated(10000)};
}

// Replaces the whole text at once, as pasting over a selection does.
void Paste(TEdit* edit, const QString& text) {
  auto* line = static_cast<QLineEdit*>(edit->Handle());
  line->selectAll();
  line->insert(text);
}

void ExpectSettingsInBounds() {
  EXPECT_GE(fnerim->Ocean.Settings().FishPercent, 1);
  EXPECT_GE(fnerim->Ocean.Settings().SharkPercent, 1);
  EXPECT_GE(fnerim->Ocean.Settings().FishBreed, 2);
  EXPECT_GE(fnerim->Ocean.Settings().SharkBreed, 2);
  EXPECT_GE(fnerim->Ocean.Settings().SharkStarve, 1);
  EXPECT_GE(fnerim->Board.StepWidth, 1);
}

TEST_F(SettingsUnderAbuse, HostileTextsInEveryFieldLeaveTheRunGoingAndTheSettingsInBounds) {
  ShowForm();
  Form->C3->SetChecked(false); // the run goes on even when the fish die out
  const std::vector<QString> texts = HostileTexts();
  const std::vector<TEdit*> fields = {Form->Edit3, Form->Edit4, Form->Edit5, Form->Edit6,
                                      Form->Edit7, Form->Edit1, Form->Edit2};
  const std::int32_t delay = fnerim->Delay;
  ErrorBoxWatcher watcher;
  std::size_t pasted = 0;
  int chrononAfterPastes = 0;
  bool wentOn = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget()) return; // the watcher closes the box first
    if (pasted < fields.size() * texts.size()) {
      TEdit* field = fields[pasted / texts.size()];
      Paste(field, texts[pasted % texts.size()]);
      EXPECT_EQ(QString::fromStdString(field->Text()), texts[pasted % texts.size()]);
      EXPECT_FALSE(fnerim->Board.Stopped);
      ExpectSettingsInBounds();
      ++pasted;
    } else if (chrononAfterPastes == 0) {
      chrononAfterPastes = Form->Ocean.Chronon();
    } else if (!wentOn) {
      wentOn = Form->Ocean.Chronon() > chrononAfterPastes && !fnerim->Board.Stopped;
      QueueKey(Qt::Key_F2);
    }
  });
  driver.start(0);
  PressKey(Qt::Key_F2);
  EXPECT_TRUE(wentOn) << "the run still advanced after the last paste";
  EXPECT_EQ(watcher.Seen().Shown, int(texts.size())) << "one box for each bad delay";
  EXPECT_EQ(fnerim->Delay, delay);
  // The last text, a hexadecimal prefix followed by no digit, reads as 0: every default is back.
  EXPECT_EQ(fnerim->Ocean.Settings().FishPercent, 50);
  EXPECT_EQ(fnerim->Ocean.Settings().SharkPercent, 3);
  EXPECT_EQ(fnerim->Ocean.Settings().FishBreed, 6);
  EXPECT_EQ(fnerim->Ocean.Settings().SharkBreed, 12);
  EXPECT_EQ(fnerim->Ocean.Settings().SharkStarve, 3);
  EXPECT_EQ(fnerim->Board.StepWidth, 1);
}

} // namespace
