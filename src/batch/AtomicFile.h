// A file that appears complete or not at all: it is written under a temporary name in the same
// directory, so that the final rename cannot cross file systems, and renamed into place by Commit.
// Without Commit the temporary file is removed again.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class TFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TAtomicFile {
public:
  // Creates the temporary file at once, so that an unwritable place shows before any work.
  explicit TAtomicFile(std::string path);
  ~TAtomicFile();
  // It owns a temporary file that exactly one object may remove or rename.
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  void Write(std::string_view bytes);
  void Commit();

private:
  // Both throw TFileError with errno's reason; Discard first removes the temporary file.
  [[noreturn]] void Discard();
  [[noreturn]] void Fail() const;

  std::string FPath;
  std::string FTemporaryPath;
  int FDescriptor = -1;
};
