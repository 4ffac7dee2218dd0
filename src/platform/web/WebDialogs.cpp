// The standard dialogs in the page: the question as a modal dialog, saving as a download and
// opening through the browser's file picker.
#include "Dialogs.h"
#include "Page.h"
#include "Presentation.h"
#include "WebDownloads.h"
#include "WebEvents.h"
#include "WebFiles.h"

namespace {

// The endings a filter's patterns name ("Ozeane (*.npz)" gives ".npz"), as the picker takes them.
std::string AcceptedEndings(const std::string& filter) {
  std::string endings;
  for (std::size_t at = filter.find("*."); at != std::string::npos; at = filter.find("*.", at)) {
    const std::size_t end = filter.find_first_of(" ;)", ++at);
    endings += (endings.empty() ? "" : ",") + filter.substr(at, end - at);
  }
  return endings;
}

} // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  TPresentation::PresentAll();
  const int dialog = nerim_dialog_open(caption.c_str(), prompt.c_str(), value.c_str(), 1, 0);
  int answer;
  while ((answer = DispatchEvents(dialog)) < 0) WaitForEvents();
  if (answer == 1) value = TakePageText(nerim_element_text(dialog));
  nerim_dialog_remove(dialog);
  return answer == 1;
}

TSaveDialog::TSaveDialog(TComponent* owner) : TComponent(owner) {}

// A page chooses no folder: the browser saves the download under the suggested name, where the
// user has told it to.
bool TSaveDialog::Execute() {
  FileName = DownloadPath(FileName);
  return true;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
  const std::optional<std::string> path = ChooseFile(AcceptedEndings(Filter));
  if (path) FileName = *path;
  return path.has_value();
}
