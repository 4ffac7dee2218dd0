/*
 * Bytes go through a descriptor from mkstemp, and a failed system call in the constructor, Write
 * or Commit ends in a TFileError. FDescriptor tells who must clean up: while it is not negative,
 * the destructor closes and unlinks the temporary file. Discard and Commit set it to -1 when they
 * take that duty over, so Commit comes last, after every Write.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// mkstemp makes the file private; the finished file gets the mode any new file would get.
mode_t NewFileMode() {
  // The mask can be read only by replacing it, so the second call puts it back; a mask of 022
  // gives mode 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string TemporaryPattern(const std::string& path) {
  const std::filesystem::path target(path);
  std::string name = ".";
  name += target.filename().string();
  name += ".XXXXXX";
  return (target.parent_path() / name).string();
}

} // namespace

TAtomicFile::TAtomicFile(std::string path) : FPath(std::move(path)) {
  if (std::filesystem::is_directory(FPath)) {
    errno = EISDIR;
    Fail();
  }
  FTemporaryPath = TemporaryPattern(FPath);
  FDescriptor = mkstemp(FTemporaryPath.data());
  if (FDescriptor < 0) Fail();
  // A constructor that throws gets no destructor call, so Discard must remove the file here.
  if (fchmod(FDescriptor, NewFileMode()) != 0) Discard();
}

TAtomicFile::~TAtomicFile() {
  if (FDescriptor >= 0) {
    close(FDescriptor);
    unlink(FTemporaryPath.c_str());
  }
}

void TAtomicFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(FDescriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Discard();
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TAtomicFile::Commit() {
  if (fsync(FDescriptor) != 0) Discard();
  // Cleared before close, so that the destructor cannot close the same number again if this step
  // fails.
  const int descriptor = FDescriptor;
  FDescriptor = -1;
  if (close(descriptor) != 0 || std::rename(FTemporaryPath.c_str(), FPath.c_str()) != 0) {
    // unlink may overwrite errno, which Fail still has to read.
    const int error = errno;
    unlink(FTemporaryPath.c_str());
    errno = error;
    Fail();
  }
}

void TAtomicFile::Discard() {
  const int error = errno;
  close(FDescriptor);
  FDescriptor = -1;
  unlink(FTemporaryPath.c_str());
  errno = error;
  Fail();
}

void TAtomicFile::Fail() const {
  throw TFileError("cannot write " + FPath + ": " + std::strerror(errno));
}
