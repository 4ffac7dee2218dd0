// Reading a whole file into memory, by the descriptor rather than a stream: the page's program
// would otherwise carry the streams' locale machinery, a fifth of its size.
#pragma once

#include <cstddef>
#include <string>

struct TWholeFile {
  std::string Bytes;
  int Error = 0;         // errno when the file could not be opened or read
  bool TooLarge = false; // it holds more than the largest asked for; Bytes holds part of it
};

TWholeFile ReadWholeFile(const std::string& path, std::size_t largest);
