// The standard dialogs: a line of text asked for, and the file dialogs for saving and opening. All
// are modal and the backend's own, the same on every desktop.
#pragma once

#include "Classes.h"

#include <string>

// Shows prompt and an edit holding value, selected; true with the edited text in value on OK,
// false on Cancel, with value unchanged. The dialog is wide enough for its caption.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

class TSaveDialog : public TComponent {
public:
  explicit TSaveDialog(TComponent* owner);

  std::string Title;
  std::string Filter;   // a name and its patterns: "CSV-Dateien (*.csv)"
  std::string FileName; // the suggested name before, the chosen path after Execute

  // True when the user chose a file; an existing one has been confirmed for replacing.
  bool Execute();
};

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* owner);

  std::string Title;
  std::string Filter;   // as TSaveDialog's
  std::string FileName; // the chosen path after Execute

  // True when the user chose an existing file.
  bool Execute();
};
