// A shard file read for a merge, with bounds that no shard comes near, so that a file that is no
// shard (/dev/zero, a huge line, a folder) is refused at once instead of filling the memory.
#pragma once

#include "Merge.h"

#include <cstddef>
#include <string>

// A run's line is under 200 bytes, and the first line, which names at most six ranges, under 500.
constexpr std::size_t MaxShardLineBytes = 4096;

// The file's text. Reading stops after the first line when that line is no shard's first line;
// the merge then says so. Throws TFileError, naming the file, for a file that cannot be read, a
// folder, a line longer than MaxShardLineBytes, or more lines than the largest sweep has runs.
TShardText ReadShardFile(const std::string& path);
