// Where nerim-batch writes a table or a chart, as the user named it. "-" is standard output; a
// device, a FIFO or a socket (also as /dev/stdout or /dev/fd/N) is written directly, never
// replaced; a regular file, existing or new, is replaced whole and at once (TAtomicFile); a
// symbolic link is followed and its target replaced that way. Every failure is a TFileError whose
// one line names the file and the reason.
#pragma once

#include "AtomicFile.h"

#include <memory>
#include <string>
#include <string_view>

constexpr std::string_view StandardOutputName = "-";

class TOutput {
public:
  // Opens the target at once, so that an unwritable place shows before any work.
  explicit TOutput(const std::string& path);
  ~TOutput();
  TOutput(const TOutput&) = delete; // it may own a descriptor and a temporary file
  TOutput& operator=(const TOutput&) = delete;

  // Buffered: the bytes may reach the target only with a later Write or with Finish.
  void Write(std::string_view bytes);
  // Writes what is buffered and, for a regular file, puts the new file in place.
  void Finish();

private:
  void WriteThrough(std::string_view bytes);
  void Flush();

  std::string FName; // for messages
  std::unique_ptr<TAtomicFile> FFile;
  int FDescriptor = -1; // written directly when there is no FFile
  bool FOwnsDescriptor = false;
  std::string FBuffer;
};

// The file a path finally names once every symbolic link on its last part is followed; the path
// itself when that is no link. Throws TFileError for a loop of links.
std::string FollowLinks(const std::string& path);

// Whether two output paths name the same file: the same text, the same open file once every link
// is followed ("-" being standard output's), or, when neither exists yet, the same name in the same
// folder. Outputs may share the null device.
bool SameOutput(const std::string& first, const std::string& second);
