// A shard file read for a merge one line at a time, so that the merge checks each line as it
// comes and keeps only what it merges: a file that is no shard (/dev/zero, a huge line, a file of
// long lines, a folder) is refused after its first few kilobytes, whatever its size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A run's line is under 200 bytes, and the first line, which names at most six ranges, under 500.
constexpr std::size_t MaxShardLineBytes = 4096;

class TShardFile {
public:
  // Throws TFileError, naming the file, for a file that cannot be read and for a folder.
  explicit TShardFile(std::string path);
  ~TShardFile();
  TShardFile(const TShardFile&) = delete; // it owns its descriptor
  TShardFile& operator=(const TShardFile&) = delete;

  const std::string& Path() const { return FPath; }

  // The next line without its line end, valid until the next call; nullopt at the end of the
  // file. A last line without a line end is returned too, with CutOff() true. Throws TFileError
  // for a line longer than MaxShardLineBytes and for a failed read.
  std::optional<std::string_view> NextLine();
  // The number of the line NextLine returned last, from 1.
  std::size_t LineNumber() const { return FLineNumber; }
  bool CutOff() const { return FCutOff; }

private:
  // False at the end of the file.
  bool ReadMore();
  [[noreturn]] void Fail(const std::string& message) const;

  std::string FPath;
  int FDescriptor = -1;
  std::string FBuffer;
  std::size_t FStart = 0; // where the next line begins in FBuffer
  std::size_t FLineNumber = 0;
  bool FCutOff = false;
};
