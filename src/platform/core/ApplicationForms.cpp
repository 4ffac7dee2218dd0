// What the application does with its forms, the same whatever shows them.
#include "Forms.h"
#include "Guard.h"

void TApplication::SetTitle(const std::string& title) {
  FTitle = title;
  if (FMainForm) ShowTitle();
}

void TApplication::AddForm(TForm* form) {
  FForms.push_back(form);
  if (!FMainForm) {
    FMainForm = form;
    ShowTitle();
  }
  FireEvent(form->OnCreate, form);
}

void TApplication::MainWindowLost() {
  ExitCode = 1;
  FMainForm->Close();
  Terminate();
}

// Every OnDestroy runs before any form is destroyed, the last created first.
void TApplication::DestroyForms() {
  for (auto form = FForms.rbegin(); form != FForms.rend(); ++form)
    FireEvent((*form)->OnDestroy, *form);
  for (auto form = FForms.rbegin(); form != FForms.rend(); ++form) delete *form;
  FForms.clear();
  FMainForm = nullptr;
}

void TForm::FilesDropped(const std::vector<std::string>& paths) {
  if (!OnDropFile || paths.empty()) return;
  CallGuarded([&] { OnDropFile(this, paths.front()); });
}
