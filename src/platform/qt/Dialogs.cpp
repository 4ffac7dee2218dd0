#include "Dialogs.h"

#include "QtBridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>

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

// Qt's own dialog rather than the desktop's: it looks and answers alike everywhere, under a bare
// X server too.
bool TSaveDialog::Execute() {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(Title), QString(), ToQString(Filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectFile(ToQString(FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = FromQString(dialog.selectedFiles().front());
  return true;
}
