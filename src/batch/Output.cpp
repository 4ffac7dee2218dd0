#include "Output.h"

#include "WriteAll.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Big enough that a census row rarely costs a system call of its own.
constexpr std::size_t BufferSize = 64 * 1024;
// As the kernel counts when it resolves a path.
constexpr int MaxLinks = 40;

[[noreturn]] void FailWriting(const std::string& name) {
  throw TFileError("cannot write " + name + ": " + std::strerror(errno));
}

// A target that exists and is neither a regular file nor a directory: a device, a FIFO, a socket.
bool WrittenDirectly(const std::string& path) {
  struct stat existing {};
  return stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
         !S_ISDIR(existing.st_mode);
}

std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::absolute(path).lexically_normal() : resolved;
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

bool SameOutput(const std::string& first, const std::string& second) {
  if (first == second) return true;
  if (first == StandardOutputName || second == StandardOutputName) return false;
  return Resolved(first) == Resolved(second);
}

TOutput::TOutput(const std::string& path) {
  FBuffer.reserve(BufferSize);
  if (path == StandardOutputName) {
    FName = "standard output";
    FDescriptor = STDOUT_FILENO;
    return;
  }
  const std::string target = FollowLinks(path);
  FName = target;
  if (WrittenDirectly(target)) {
    FDescriptor = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (FDescriptor < 0) FailWriting(FName);
    FOwnsDescriptor = true;
  } else {
    FFile = std::make_unique<TAtomicFile>(target);
  }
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
