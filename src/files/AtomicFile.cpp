#include "AtomicFile.h"

#include "WriteAll.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view Suffix = ".XXXXXX";

// mkstemp makes the file private; a new file gets the mode any new file would get.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string DirectoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

std::string EnglishProblem(const std::string& path, const std::string& folder, int error,
                           TFileTrouble trouble) {
  std::string problem = "cannot write " + path + ": ";
  if (trouble == TFileTrouble::NotRegularFile) return problem + "not a regular file";
  if (trouble == TFileTrouble::WriteProtected)
    problem += "the file is write-protected against this user, so it is not replaced: ";
  if (!folder.empty()) problem += "no new file can be made in " + folder + ": ";
  return problem + std::strerror(error);
}

} // namespace

TFileError::TFileError(std::string path, std::string folder, int error, TFileTrouble trouble)
    : std::runtime_error(EnglishProblem(path, folder, error, trouble)), Path(std::move(path)),
      Folder(std::move(folder)), Error(error), Trouble(trouble) {}

std::string TemporaryPattern(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string name = target.filename().string();
  const std::size_t kept = std::min(name.size(), NAME_MAX - 1 - Suffix.size());
  std::string hidden = ".";
  hidden.append(name, 0, kept).append(Suffix);
  return (target.parent_path() / hidden).string();
}

TAtomicFile::TAtomicFile(std::string path) : FPath(std::move(path)) {
  struct stat existing {};
  const bool exists = stat(FPath.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    errno = EISDIR;
    Fail();
  }
  // A device or a FIFO is no file to replace: /dev/full replaced by a regular file would be lost
  // to every other program.
  if (exists && !S_ISREG(existing.st_mode))
    throw TFileError(FPath, {}, 0, TFileTrouble::NotRegularFile);
  // The folder's permission would let the rename replace a file that its owner protected against
  // this user: replace only what could have been written in place. (A read-only file system is
  // the folder's trouble, and said so below.)
  if (exists && faccessat(AT_FDCWD, FPath.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
    throw TFileError(FPath, {}, errno, TFileTrouble::WriteProtected);
  FTemporaryPath = TemporaryPattern(FPath);
  {
    const TCleanupSignalsHeld held;
    FDescriptor = mkostemp(FTemporaryPath.data(), O_CLOEXEC);
    if (FDescriptor < 0) Fail(DirectoryOf(FPath));
    FCleanup.emplace(FTemporaryPath);
  }
  if (fchmod(FDescriptor, exists ? existing.st_mode & 07777 : NewFileMode()) != 0) Discard();
  // Only root may give a file away; anybody else's new file stays their own, as with any editor.
  if (exists && fchown(FDescriptor, existing.st_uid, existing.st_gid) != 0 && errno != EPERM)
    Discard();
}

TAtomicFile::~TAtomicFile() {
  if (FDescriptor >= 0) {
    close(FDescriptor);
    unlink(FTemporaryPath.c_str());
  }
}

void TAtomicFile::Write(std::string_view bytes) {
  if (!WriteAll(FDescriptor, bytes)) Discard();
}

void TAtomicFile::Commit() {
  if (fsync(FDescriptor) != 0) Discard();
  const int descriptor = FDescriptor;
  FDescriptor = -1;
  if (close(descriptor) != 0 || std::rename(FTemporaryPath.c_str(), FPath.c_str()) != 0) {
    const int error = errno;
    unlink(FTemporaryPath.c_str());
    FCleanup.reset();
    errno = error;
    Fail();
  }
  FCleanup.reset();
}

void TAtomicFile::Discard() {
  const int error = errno;
  close(FDescriptor);
  FDescriptor = -1;
  unlink(FTemporaryPath.c_str());
  FCleanup.reset();
  errno = error;
  Fail();
}

void TAtomicFile::Fail(const std::string& folder) const { throw TFileError(FPath, folder, errno); }
