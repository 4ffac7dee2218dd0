/*
 * Turns the files the page leaves in two folders into paths for the program: a drop goes to the
 * main form, while a picked file is returned to a caller that waits in a loop which goes on
 * dispatching events.
 */
#include "WebFiles.h"

#include "Forms.h"
#include "Page.h"
#include "Presentation.h"
#include "WebEvents.h"

#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path Dropped = "/dropped";
const std::filesystem::path Chosen = "/chosen";

// The page leaves one file in the folder.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  std::error_code error;
  // With the error code, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file()) paths.push_back(entry.path().string());
  return paths;
}

void Empty(const std::filesystem::path& folder) {
  for (const std::string& path : FilesIn(folder)) std::filesystem::remove(path);
}

} // namespace

void AcceptDroppedFiles() { nerim_page_accept_files(Dropped.c_str()); }

void DispatchDrop(bool readable) {
  if (!readable) return;
  if (TForm* form = Application->MainForm()) form->FilesDropped(FilesIn(Dropped));
  Empty(Dropped);
}

std::optional<std::string> ChooseFile(const std::string& accept) {
  TPresentation::PresentAll();
  const int picker = nerim_file_choose(Chosen.c_str(), accept.c_str());
  int answer;
  while ((answer = DispatchEvents(picker)) < 0) WaitForEvents();
  nerim_element_destroy(picker);
  const std::vector<std::string> files = FilesIn(Chosen);
  // The answer is tested as well as the folder, which is not emptied here and may still hold an
  // earlier choice.
  if (answer != 1 || files.empty()) return std::nullopt;
  return files.front();
}
