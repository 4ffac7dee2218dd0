// Why bytes or a file are no snapshot this program can open. The message says what is wrong in
// English; OpenSnapshot puts the file's name before it.
#pragma once

#include <stdexcept>
#include <string>

class TSnapshotError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Refuse(const std::string& what) { throw TSnapshotError(what); }
