#include "WebDownloads.h"

#include "Page.h"
#include "ReadWhole.h"

#include <filesystem>

namespace {

const std::filesystem::path Folder = "/downloads";
bool Awaited = false; // only after a save dialog; a run loop dispatches thousands of times a second

const char* TypeOf(const std::filesystem::path& file) {
  if (file.extension() == ".csv") return "text/csv";
  if (file.extension() == ".png") return "image/png";
  return "application/octet-stream";
}

} // namespace

std::string DownloadPath(const std::string& name) {
  Awaited = true;
  std::filesystem::create_directories(Folder);
  return (Folder / std::filesystem::path(name).filename()).string();
}

void OfferDownloads() {
  if (!Awaited) return;
  Awaited = false;
  std::error_code error;
  if (!std::filesystem::is_directory(Folder, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
    const std::filesystem::path file = entry.path();
    // A file still being written has a hidden temporary name.
    if (!entry.is_regular_file() || file.filename().string().starts_with(".")) continue;
    // Written with the mode the page's umask gives new files, which may not let it be read back.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add, error);
    const std::string bytes = ReadWholeFile(file.string(), std::string().max_size()).Bytes;
    nerim_download(file.filename().c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                   int(bytes.size()), TypeOf(file));
    std::filesystem::remove(file, error);
  }
}
