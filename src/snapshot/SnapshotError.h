// Why bytes or a file are no snapshot this program can open. The message says what is wrong in
// English; OpenSnapshot puts the file's name before it.
#pragma once

#include <stdexcept>
#include <string>

class TSnapshotError : public std::runtime_error {
public:
  // error: the system's errno when the file could not be read at all, else 0.
  explicit TSnapshotError(const std::string& what, int error = 0)
      : std::runtime_error(what), Error(error) {}

  int Error;
};

[[noreturn]] inline void Refuse(const std::string& what) { throw TSnapshotError(what); }
