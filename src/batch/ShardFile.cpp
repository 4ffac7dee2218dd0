/*
 * Hands out lines as views into one buffer: NextLine looks for a line end from FStart on and, when
 * there is none, has ReadMore drop the used part and append up to 64 KiB. That erasing and
 * resizing is what ends the life of an earlier view.
 */
#include "ShardFile.h"

#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t ReadSize = 64 * 1024;
} // namespace

TShardFile::TShardFile(std::string path) : FPath(std::move(path)) {
  FDescriptor = open(FPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (FDescriptor < 0) Fail("cannot read " + FPath + ": " + std::strerror(errno));
  struct stat status {};
  if (fstat(FDescriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    // Opening a folder for reading can succeed, hence the check; the descriptor is closed here
    // because the destructor does not run when the constructor throws.
    close(FDescriptor);
    Fail(FPath + " is a folder, not a shard");
  }
}

TShardFile::~TShardFile() { close(FDescriptor); }

std::optional<std::string_view> TShardFile::NextLine() {
  for (;;) {
    const std::size_t end = FBuffer.find('\n', FStart);
    const std::size_t length = (end == std::string::npos ? FBuffer.size() : end) - FStart;
    // Checked before more is read, and for a line whose end has not come yet too, so that a file
    // without line ends is not gathered into memory.
    if (length > MaxShardLineBytes)
      Fail(FPath + " line " + std::to_string(FLineNumber + 1) + " is longer than " +
           std::to_string(MaxShardLineBytes) + " bytes, so the file is not a shard");
    if (end != std::string::npos) {
      ++FLineNumber;
      const std::string_view line = std::string_view(FBuffer).substr(FStart, length);
      FStart = end + 1;
      return line;
    }
    if (!ReadMore()) {
      // ReadMore has set FStart to 0, so this holds only when no unfinished line remains.
      if (FStart == FBuffer.size()) return std::nullopt;
      ++FLineNumber;
      FCutOff = true;
      const std::string_view line = std::string_view(FBuffer).substr(FStart);
      FStart = FBuffer.size();
      return line;
    }
  }
}

// Drops the lines already handed out, so that the buffer holds at most one line and one read.
bool TShardFile::ReadMore() {
  FBuffer.erase(0, FStart);
  FStart = 0;
  const std::size_t kept = FBuffer.size();
  FBuffer.resize(kept + ReadSize);
  ssize_t got;
  while ((got = read(FDescriptor, FBuffer.data() + kept, ReadSize)) < 0 && errno == EINTR) {
  }
  FBuffer.resize(kept + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  if (got < 0) Fail("cannot read " + FPath + ": " + std::strerror(errno));
  return got > 0;
}

void TShardFile::Fail(const std::string& message) const { throw TFileError(message); }
