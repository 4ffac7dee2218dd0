// A regular file that appears complete or not at all: it is written under a temporary name in the
// same directory, so that the final rename cannot cross file systems, and renamed into place by
// Commit. An existing file's mode (and, where allowed, owner) carries over to the new one; a file
// this user may not write is refused rather than replaced. The new file is a new inode: other hard
// links to the old one keep the old content. Without Commit the temporary file is removed again, by
// a signal too.
#pragma once

#include "SignalCleanup.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// What stood in the way of a file: the system's error, something that is no regular file, or a file
// that this user could not write in place.
enum class TFileTrouble { SystemError, NotRegularFile, WriteProtected };

// The message names the file and the reason in English; a front end that speaks another language
// words its own from the parts.
class TFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  TFileError(std::string path, std::string folder, int error,
             TFileTrouble trouble = TFileTrouble::SystemError);

  std::string Path;
  std::string Folder; // where no new file could be made; empty when that was not the trouble
  int Error = 0;      // errno
  TFileTrouble Trouble = TFileTrouble::SystemError;
};

class TAtomicFile {
public:
  // Creates the temporary file at once, so that an unwritable place shows before any work. path
  // must name a regular file or nothing, and not a symbolic link: the link itself would be
  // replaced.
  explicit TAtomicFile(std::string path);
  ~TAtomicFile();
  // It owns a temporary file that exactly one object may remove or rename.
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  void Write(std::string_view bytes);
  void Commit();

private:
  // Throws TFileError with errno's reason; Discard first removes the temporary file.
  [[noreturn]] void Discard();
  [[noreturn]] void Fail(const std::string& folder = {}) const;

  std::string FPath;
  std::string FTemporaryPath;
  int FDescriptor = -1;
  std::optional<TSignalCleanup> FCleanup;
};

// The temporary name beside path: hidden, and short enough for the directory even when the final
// name is as long as a name may be.
std::string TemporaryPattern(const std::string& path);
