// The standard dialogs in the page: the question as a modal dialog, and saving as a download.
#include "Dialogs.h"
#include "Page.h"
#include "Presentation.h"
#include "WebDownloads.h"
#include "WebEvents.h"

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
