// Why bytes or a file are no snapshot this program can open, said twice: in English for
// nerim-batch and Python, and in German for the window and the page, whose language it is. Each
// says what is wrong; OpenSnapshot puts the file's name before the English one.
#pragma once

#include <stdexcept>
#include <string>

class TSnapshotError : public std::runtime_error {
public:
  // error: the system's errno when the file could not be read at all, else 0.
  TSnapshotError(const std::string& english, std::string german, int error = 0)
      : std::runtime_error(english), German(std::move(german)), Error(error) {}

  // What is wrong, without the file's name, to follow "… lässt sich nicht öffnen: ".
  std::string German;
  int Error;
};

[[noreturn]] inline void Refuse(const std::string& english, const std::string& german) {
  throw TSnapshotError(english, german);
}
