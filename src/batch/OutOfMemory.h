// Memory that ran out, or would: a std::bad_alloc that says in words what did not fit, so that
// nerim-batch prints it and Python raises MemoryError with it.
#pragma once

#include <new>
#include <string>

class TOutOfMemory : public std::bad_alloc {
public:
  explicit TOutOfMemory(std::string what) : FWhat(std::move(what)) {}
  const char* what() const noexcept override { return FWhat.c_str(); }

private:
  std::string FWhat;
};
