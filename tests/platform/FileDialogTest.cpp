// Qt's file dialog in the program's language: sizes and dates in the list as German writes them,
// and every column's title whole.
#include "Dialogs.h"
#include "Forms.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// A save dialog is run on a temporary folder while a timer looks into it from the dialog's own
// event loop. The timer callback copies the size, date and cut column titles into this struct and
// cancels the dialog, which lets Execute return. Only then are the texts compared with the German
// forms.
struct TSeenList {
  QString Size, Date;
  std::vector<std::pair<QString, int>> CutTitles; // a title and the width it lacks
};

// The list's row of the file once the dialog has read the folder; then the dialog is cancelled.
void WatchList(const QString& file, TSeenList& seen) {
  auto* timer = new QTimer;
  // The callback holds copies of what it captures, so the count lives behind a shared pointer to
  // last from tick to tick.
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [=, &seen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QTreeView* list = dialog ? dialog->findChild<QTreeView*>() : nullptr;
    if (!list) return;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
      if (model->index(row, 0, list->rootIndex()).data().toString() != file) continue;
      seen.Size = model->index(row, 1, list->rootIndex()).data().toString();
      seen.Date = model->index(row, 3, list->rootIndex()).data().toString();
    }
    // The folder may not be read yet. After 150 ticks of 20 ms with the list present, about 3
    // seconds, it goes on with empty texts, so the test fails instead of hanging.
    if (seen.Size.isEmpty() && ++*tries < 150) return;
    const QHeaderView* header = list->header();
    for (int column = 0; column < header->count(); ++column)
      if (header->sectionSize(column) < header->sectionSizeHint(column))
        seen.CutTitles.push_back({model->headerData(column, Qt::Horizontal).toString(),
                                  header->sectionSizeHint(column) - header->sectionSize(column)});
    // Deleted later because this code runs inside the timer's own signal.
    timer->deleteLater();
    dialog->reject();
  });
  timer->start(20);
}

TEST(FileDialogTest, WritesSizesAndDatesInTheProgramsLanguageAndTitlesWhole) {
  Application->SetLanguage("de");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile twelve(folder.filePath("zwoelf.txt"));
  ASSERT_TRUE(twelve.open(QIODevice::WriteOnly));
  // Exactly 12 characters, hence the expected "12 Bytes".
  twelve.write("zwoelf Bytes");
  twelve.close();
  TSaveDialog dialog(nullptr);
  dialog.Title = "Speichern";
  dialog.Filter = "Textdateien (*.txt)";
  dialog.FileName = folder.filePath("neu.txt").toStdString();
  TSeenList seen;
  // Must come before Execute, which does not return until the dialog closes.
  WatchList("zwoelf.txt", seen);
  EXPECT_FALSE(dialog.Execute());
  Application->SetLanguage("en");

  EXPECT_EQ(seen.Size.toStdString(), "12 Bytes");
  const QDateTime modified = QFileInfo(twelve).lastModified();
  EXPECT_EQ(seen.Date.toStdString(),
            QLocale(QLocale::German).toString(modified, QLocale::ShortFormat).toStdString());
  // Fixes two-digit day, month and year without relying on QLocale for the expected value.
  EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\d\d\.\d\d )").match(seen.Date).hasMatch())
      << seen.Date.toStdString();
  for (const auto& [title, lacking] : seen.CutTitles)
    ADD_FAILURE() << "\"" << title.toStdString() << "\" lacks " << lacking << " pixels";
}

} // namespace
