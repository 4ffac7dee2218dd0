#include "Output.h"

#include "WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Big enough that a census row rarely costs a system call of its own.
constexpr std::size_t BufferSize = 64 * 1024;
// As the kernel counts when it resolves a path.
constexpr int MaxLinks = 40;

[[noreturn]] void FailWriting(const std::string& name) {
  throw TFileError("cannot write " + name + ": " + std::strerror(errno));
}

// What the path finally names, every link followed; for "-", standard output's open file.
std::optional<struct stat> TargetStatus(const std::string& path) {
  struct stat status {};
  const int result =
      path == StandardOutputName ? fstat(STDOUT_FILENO, &status) : stat(path.c_str(), &status);
  if (result != 0) return std::nullopt;
  return status;
}

// A device, a FIFO, a socket: anything that exists and is neither a regular file nor a directory.
bool WrittenDirectly(const std::optional<struct stat>& status) {
  return status && !S_ISREG(status->st_mode) && !S_ISDIR(status->st_mode);
}

// Anything written to it is gone, so two outputs may share it.
bool IsNullDevice(const struct stat& status) {
  return S_ISCHR(status.st_mode) && status.st_rdev == makedev(1, 3);
}

// The file a path that names nothing yet will make: its folder resolved (links, ".", "..",
// doubled slashes), then its own name.
std::string FuturePath(const std::string& path) {
  std::filesystem::path target;
  try {
    target = FollowLinks(path);
  } catch (const TFileError&) {
    target = path;
  }
  const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : ".";
  std::error_code error;
  std::filesystem::path folder = std::filesystem::canonical(parent, error);
  if (error) folder = std::filesystem::absolute(parent).lexically_normal();
  return (folder / target.filename()).string();
}

// A socket cannot be opened by its name, not even as /dev/fd/N; the descriptor that holds it
// can be duplicated.
int DuplicateOpenSocket(const struct stat& socket) {
  const int limit = static_cast<int>(std::min(sysconf(_SC_OPEN_MAX), 65536L));
  for (int descriptor = 0; descriptor < limit; ++descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && status.st_dev == socket.st_dev &&
        status.st_ino == socket.st_ino)
      return fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  }
  errno = ENXIO;
  return -1;
}

int OpenDirectly(const std::string& path, const struct stat& status) {
  if (S_ISSOCK(status.st_mode)) return DuplicateOpenSocket(status);
  return open(path.c_str(), O_WRONLY | O_CLOEXEC);
}

} // namespace

std::string FollowLinks(const std::string& path) {
  std::filesystem::path current(path);
  for (int links = 0; links < MaxLinks; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(current, error)) return current.string();
    const std::filesystem::path target = std::filesystem::read_symlink(current, error);
    if (error) {
      errno = error.value();
      FailWriting(path);
    }
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  errno = ELOOP;
  FailWriting(path);
}

// Compared by what the names reach, also when they are spelled alike: the null device may take
// both outputs however it is named.
bool SameOutput(const std::string& first, const std::string& second) {
  const std::optional<struct stat> firstStatus = TargetStatus(first);
  const std::optional<struct stat> secondStatus = TargetStatus(second);
  if (firstStatus && secondStatus)
    return firstStatus->st_dev == secondStatus->st_dev &&
           firstStatus->st_ino == secondStatus->st_ino && !IsNullDevice(*firstStatus);
  // A file that exists is never the one that another name is about to make.
  if (firstStatus || secondStatus) return false;
  return FuturePath(first) == FuturePath(second);
}

TOutput::TOutput(const std::string& path) {
  FBuffer.reserve(BufferSize);
  if (path == StandardOutputName) {
    FName = "standard output";
    FDescriptor = STDOUT_FILENO;
    return;
  }
  // Checked through every link at once: /dev/stdout leads through /proc to a pipe's name that no
  // file system holds.
  const std::optional<struct stat> status = TargetStatus(path);
  if (WrittenDirectly(status)) {
    FName = path;
    FDescriptor = OpenDirectly(path, *status);
    if (FDescriptor < 0) FailWriting(FName);
    FOwnsDescriptor = true;
    return;
  }
  const std::string target = FollowLinks(path);
  FName = target;
  FFile = std::make_unique<TAtomicFile>(target);
}

TOutput::~TOutput() {
  if (FOwnsDescriptor) close(FDescriptor);
}

void TOutput::Write(std::string_view bytes) {
  if (FBuffer.size() + bytes.size() > BufferSize) Flush();
  if (bytes.size() >= BufferSize)
    WriteThrough(bytes);
  else
    FBuffer.append(bytes);
}

void TOutput::WriteThrough(std::string_view bytes) {
  if (FFile)
    FFile->Write(bytes);
  else if (!WriteAll(FDescriptor, bytes))
    FailWriting(FName);
}

void TOutput::Flush() {
  WriteThrough(FBuffer);
  FBuffer.clear();
}

void TOutput::Finish() {
  Flush();
  if (FFile) {
    FFile->Commit();
  } else if (FOwnsDescriptor) {
    FOwnsDescriptor = false;
    if (close(FDescriptor) != 0) FailWriting(FName);
  }
}
