// The program entry: one window, exit code 0 whatever happens in the window, and 1 when another
// client destroys it. The option --seed S makes the first start from seed S, --version prints the
// version without opening a window; a command line it cannot read ends the program with exit
// code 2 before any window opens.
#include "NerimIcon.h"
#include "StandardDescriptors.h"
#include "StartSeed.h"
#include "unerim.h"

#include <iostream>
#include <string_view>

namespace {

constexpr int UsageExit = 2;

int RefuseCommandLine(const std::string& problem) {
  std::cerr << "pnerim: " << problem << "\nusage: pnerim [--seed S] | --version\n";
  return UsageExit;
}

} // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "pnerim " NERIM_VERSION "\n";
    return 0;
  }
  if (argc > 1) {
    if (argc != 3 || std::string_view(argv[1]) != "--seed")
      return RefuseCommandLine("the options are --seed S and --version");
    Tfnerim::StartupSeed = ParseStartSeed(argv[2]);
    if (!Tfnerim::StartupSeed) return RefuseCommandLine(StartSeedProblem(argv[2]));
  }
  Application->Initialize();
  Application->SetTitle("Nerim");
  Application->SetIcon(NerimIcon);
  Application->SetDesktopFileName(NERIM_APP_ID);
  Application->CreateForm(fnerim);
  Application->Run();
  return ExitCode;
}
