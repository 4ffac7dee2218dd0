#include "Dialogs.h"

#include "QtBridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <optional>

namespace {

// The window manager writes the caption beside its buttons, often in a larger and bold font; the
// dialog leaves room for that, so that the caption is not cut short.
int WidthForCaption(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 4 / 3 : 16);
  constexpr int frameButtons = 160;
  return QFontMetrics(font).horizontalAdvance(caption) + frameButtons;
}

// Qt's file list writes sizes and dates in the system's locale, English where the machine has set
// none; the list here writes them in the program's language (QLocale's default), as the dialog's
// other texts are.
class TLocalFileList : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files ||
        (index.column() != SizeColumn && index.column() != DateColumn))
      return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    if (index.column() == DateColumn)
      return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
  }

private:
  static constexpr int SizeColumn = 1;
  static constexpr int DateColumn = 3;
};

// Each column after the name at least as wide as its title and the texts it shows, so that none
// is cut ("Ver…nis", "300…tes"); the folder's files come in after the dialog opens, and with
// every folder it opens anew.
int TextsWidth(const QAbstractItemView& list, int column) { return list.sizeHintForColumn(column); }

int ColumnWidth(const QTreeView& list, int column) {
  const QHeaderView* header = list.header();
  return std::max(header->sectionSizeHint(column), TextsWidth(list, column));
}

// The columns' room; the dialog grows, within the screen, where the list would need scrolling.
void FitColumns(QFileDialog& dialog) {
  for (QTreeView* list : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = list->header();
    int needed = header->sectionSize(0);
    for (int column = 1; column < header->count(); ++column) {
      const int width = std::max(header->sectionSize(column), ColumnWidth(*list, column));
      if (column + 1 < header->count()) header->resizeSection(column, width);
      needed += column + 1 < header->count() ? width : ColumnWidth(*list, column);
    }
    const int lacking = needed - list->viewport()->width();
    if (lacking > 0)
      dialog.resize(
          std::min(dialog.width() + lacking, dialog.screen()->availableGeometry().width()),
          dialog.height());
  }
}

void FitColumnsToEachFolder(QFileDialog& dialog) {
  FitColumns(dialog);
  if (auto* files = dialog.findChild<QFileSystemModel*>())
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                     [&dialog] { FitColumns(dialog); });
}

} // namespace

// The value is there selected, so that typing replaces it and it can be copied as it is.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(ToQString(caption));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(ToQString(value));
  // The dialog's layout sizes it by its contents, so the room goes to the field.
  constexpr int dialogMargins = 24;
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    edit->setMinimumWidth(WidthForCaption(dialog.windowTitle()) - dialogMargins);
    edit->selectAll();
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  value = FromQString(dialog.textValue());
  return true;
}

TSaveDialog::TSaveDialog(TComponent* owner) : TComponent(owner) {}

namespace {

// Qt's own dialog rather than the desktop's: it looks and answers alike everywhere, under a bare
// X server too. The chosen path, or nothing when the user cancelled.
std::optional<std::string> ChooseFile(const std::string& title, const std::string& filter,
                                      const std::string& name, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(title), QString(), ToQString(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setProxyModel(new TLocalFileList(&dialog));
  if (!name.empty()) dialog.selectFile(ToQString(name));
  FitColumnsToEachFolder(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromQString(dialog.selectedFiles().front());
}

} // namespace

bool TSaveDialog::Execute() {
  const auto path = ChooseFile(Title, Filter, FileName, QFileDialog::AcceptSave);
  if (path) FileName = *path;
  return path.has_value();
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
  const auto path = ChooseFile(Title, Filter, FileName, QFileDialog::AcceptOpen);
  if (path) FileName = *path;
  return path.has_value();
}
