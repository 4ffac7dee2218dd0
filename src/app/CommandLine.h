// pnerim's command line: --seed S for the first start, --size N for the ocean's side, or a saved
// ocean to open in place of the first start (the one argument that is no option, as a file manager
// passes it), --help for the usage, --version. Each option is a row of one table, so that another
// is one more row.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct TCommandLine {
  std::optional<std::uint32_t> Seed;
  std::optional<std::string> File;  // a snapshot to open
  std::optional<std::int32_t> Size; // within the sizes the board shows
  // Printed to standard output instead of opening the window, with exit code 0 (--help, --version).
  std::optional<std::string> Text;
};

// A command line that cannot be read; the message names the argument at fault, in German.
class TCommandLineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program's name.
TCommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The line that sums up the options, below a refusal.
std::string ShortUsage();
