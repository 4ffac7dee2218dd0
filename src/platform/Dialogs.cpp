/*
 * Asks the user for a line of text or a file name through modal Qt dialogs; both calls block until
 * answered and leave the caller's string as it was on cancel.
 */
#include "Dialogs.h"

#include "QtBridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  bool accepted = false;
  const QString text =
      QInputDialog::getText(QApplication::activeWindow(), ToQString(caption), ToQString(prompt),
                            QLineEdit::Normal, ToQString(value), &accepted);
  // On cancel getText returns a null string, which would wipe the value if copied.
  if (accepted) value = FromQString(text);
  return accepted;
}

TSaveDialog::TSaveDialog(TComponent* owner) : TComponent(owner) {}

// Qt's own dialog rather than the desktop's: it looks and answers alike everywhere, under a bare
// X server too.
bool TSaveDialog::Execute() {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(Title), QString(), ToQString(Filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // FileName is input and result: a repeated Execute starts from the name accepted last.
  dialog.selectFile(ToQString(FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = FromQString(dialog.selectedFiles().front());
  return true;
}
