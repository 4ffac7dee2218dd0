// The program entry: one window, no command line, exit code 0 whatever happens in the window, and
// 1 when another client destroys it.
#include "NerimIcon.h"
#include "unerim.h"

int main() {
  Application->Initialize();
  Application->SetTitle("Nerim");
  Application->SetIcon(NerimIcon);
  Application->CreateForm(fnerim);
  Application->Run();
  return ExitCode;
}
