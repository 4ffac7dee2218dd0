// The program entry: one window, no command line, exit code 0 whatever happens in the window.
#include "NerimIcon.h"
#include "unerim.h"

int main() {
  Application->Initialize();
  Application->SetTitle("Nerim");
  Application->SetIcon(NerimIcon);
  Application->CreateForm(fnerim);
  Application->Run();
  return 0;
}
