// Qt's file dialog in the program's language: sizes and dates in the list as German writes them,
// and every column's title and texts whole.
#include "Dialogs.h"
#include "Forms.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

struct TSeenList {
  QString Size, Date;
  std::vector<std::pair<QString, int>> CutTitles; // a title and the width it lacks
  std::vector<std::pair<QString, int>> CutTexts;  // a column's title and the width its texts lack
};

// What the column's texts need (the tree view itself keeps this to itself).
int TextsWidth(const QAbstractItemView& list, int column) { return list.sizeHintForColumn(column); }

// The list's row of the file once the dialog has read the folder; then the dialog is cancelled.
void WatchList(const QString& file, TSeenList& seen) {
  auto* timer = new QTimer;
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
    if (seen.Size.isEmpty() && ++*tries < 150) return;
    const QHeaderView* header = list->header();
    seen.CutTexts.clear();
    for (int column = 1; column < header->count(); ++column)
      if (header->sectionSize(column) < TextsWidth(*list, column))
        seen.CutTexts.push_back({model->headerData(column, Qt::Horizontal).toString(),
                                 TextsWidth(*list, column) - header->sectionSize(column)});
    int shown = 0; // the columns' width without the last one's stretch
    for (int column = 0; column + 1 < header->count(); ++column)
      shown += header->sectionSize(column);
    shown += std::max(header->sectionSizeHint(header->count() - 1),
                      TextsWidth(*list, header->count() - 1));
    if (shown > list->viewport()->width())
      seen.CutTexts.push_back({"(the whole list)", shown - list->viewport()->width()});
    // The types and sizes of the other entries may come in a moment later.
    if (!seen.CutTexts.empty() && ++*tries < 150) return;
    for (int column = 0; column < header->count(); ++column)
      if (header->sectionSize(column) < header->sectionSizeHint(column))
        seen.CutTitles.push_back({model->headerData(column, Qt::Horizontal).toString(),
                                  header->sectionSizeHint(column) - header->sectionSize(column)});
    timer->deleteLater();
    dialog->reject();
  });
  timer->start(20);
}

TEST(FileDialogTest, WritesSizesAndDatesInTheProgramsLanguageAndColumnsWhole) {
  Application->SetLanguage("de");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile twelve(folder.filePath("zwoelf.txt"));
  ASSERT_TRUE(twelve.open(QIODevice::WriteOnly));
  twelve.write("zwoelf Bytes");
  twelve.close();
  // Beside it a folder and a larger file, whose type and size are longer than the titles.
  ASSERT_TRUE(QDir(folder.path()).mkdir("Ablage"));
  QFile larger(folder.filePath("ozean.npz"));
  ASSERT_TRUE(larger.open(QIODevice::WriteOnly));
  larger.write(QByteArray(300, 'x'));
  larger.close();
  TSaveDialog dialog(nullptr);
  dialog.Title = "Speichern";
  dialog.Filter = "Textdateien (*.txt)";
  dialog.FileName = folder.filePath("neu.txt").toStdString();
  TSeenList seen;
  WatchList("zwoelf.txt", seen);
  EXPECT_FALSE(dialog.Execute());
  Application->SetLanguage("en");

  EXPECT_EQ(seen.Size.toStdString(), "12 Bytes");
  const QDateTime modified = QFileInfo(twelve).lastModified();
  EXPECT_EQ(seen.Date.toStdString(),
            QLocale(QLocale::German).toString(modified, QLocale::ShortFormat).toStdString());
  EXPECT_TRUE(QRegularExpression(R"(^\d\d\.\d\d\.\d\d )").match(seen.Date).hasMatch())
      << seen.Date.toStdString();
  for (const auto& [title, lacking] : seen.CutTitles)
    ADD_FAILURE() << "\"" << title.toStdString() << "\" lacks " << lacking << " pixels";
  for (const auto& [title, lacking] : seen.CutTexts)
    ADD_FAILURE() << "the texts under \"" << title.toStdString() << "\" lack " << lacking
                  << " pixels";
}

} // namespace
