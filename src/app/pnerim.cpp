// The program entry: one window, exit code 0 whatever happens in the window, and 1 when another
// client destroys it. --seed S makes the first start from seed S, --size N the ocean N x N cells,
// and a file names a saved ocean to open; --help prints the usage and --version the version; a
// command line it cannot read ends the program with exit code 2 before any window opens.
#include "CommandLine.h"
#include "NerimIcon.h"
#include "StandardDescriptors.h"
#include "unerim.h"

#include <iostream>

namespace {

constexpr int UsageExit = 2;

} // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  TCommandLine line;
  try {
    line = ReadCommandLine({argv + 1, argv + argc});
  } catch (const TCommandLineError& error) {
    std::cerr << "pnerim: " << error.what() << "\n" << ShortUsage();
    return UsageExit;
  }
  if (line.Text) {
    std::cout << *line.Text;
    return 0;
  }
  Tfnerim::StartupSeed = line.Seed;
  Tfnerim::StartupFile = line.File;
  Tfnerim::StartupFieldSize = line.Size;
  Application->Initialize();
  Application->SetLanguage("de");
  Application->SetTitle("Nerim");
  Application->SetIcon(NerimIcon);
  Application->SetDesktopFileName(NERIM_APP_ID);
  Application->CreateForm(fnerim);
  Application->Run();
  return ExitCode;
}
