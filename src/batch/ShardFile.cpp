#include "ShardFile.h"

#include "AtomicFile.h"
#include "Limits.h"
#include "ShardCsv.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The shard line and the header line come before the runs.
constexpr std::size_t MaxShardLines = MaxSweepRuns + 2;

class TShardReader {
public:
  explicit TShardReader(std::string path) : FPath(std::move(path)) {
    FDescriptor = open(FPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (FDescriptor < 0) Fail("cannot read " + FPath + ": " + std::strerror(errno));
    struct stat status {};
    if (fstat(FDescriptor, &status) == 0 && S_ISDIR(status.st_mode))
      Fail(FPath + " is a folder, not a shard");
  }
  ~TShardReader() { close(FDescriptor); }
  TShardReader(const TShardReader&) = delete; // it owns its descriptor
  TShardReader& operator=(const TShardReader&) = delete;

  std::string Read() {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = read(FDescriptor, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail("cannot read " + FPath + ": " + std::strerror(errno));
      if (got == 0 || !Take({buffer, static_cast<std::size_t>(got)})) return std::move(FText);
    }
  }

private:
  // False once nothing more is needed: the first line is no shard's.
  bool Take(std::string_view bytes) {
    for (std::size_t start = 0; start < bytes.size();) {
      const std::size_t end = bytes.find('\n', start);
      const std::size_t taken = (end == std::string_view::npos ? bytes.size() : end + 1) - start;
      FText.append(bytes.substr(start, taken));
      FLineBytes += taken;
      start += taken;
      if (FLineBytes > MaxShardLineBytes)
        Fail(FPath + " line " + std::to_string(FLines + 1) + " is longer than " +
             std::to_string(MaxShardLineBytes) + " bytes, so the file is not a shard");
      if (end == std::string_view::npos) continue;
      FLineBytes = 0;
      if (++FLines > MaxShardLines)
        Fail(FPath + " has more lines than the largest sweep has runs, so it is not a shard");
      if (FLines == 1 && !ParseShardLine(std::string_view(FText).substr(0, FText.size() - 1)))
        return false;
    }
    return true;
  }

  [[noreturn]] void Fail(const std::string& message) const { throw TFileError(message); }

  std::string FPath;
  int FDescriptor = -1;
  std::string FText;
  std::size_t FLines = 0;
  std::size_t FLineBytes = 0;
};

} // namespace

TShardText ReadShardFile(const std::string& path) { return {path, TShardReader(path).Read()}; }
