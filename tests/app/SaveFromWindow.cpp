// The real window on Qt's offscreen platform, started from a seed and stepped, saving its ocean as
// "Ozean speichern…" does: where the round trip of one file through the window, the page,
// nerim-batch and Python begins (tests/web). Usage: save_from_window SEED STEPS FILE
#include "unerim.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: save_from_window SEED STEPS FILE\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Tfnerim::StartupSeed = static_cast<std::uint32_t>(std::stoul(argv[1]));
  Application->Initialize();
  Application->SetTitle("Nerim");
  Application->CreateForm(fnerim);
  fnerim->Show();
  Application->ProcessMessages();
  for (int step = std::stoi(argv[2]); step > 0; --step) fnerim->button2click(nullptr);
  fnerim->SaveOcean(argv[3]);
  fnerim->Close();
  Application->Run();
  return 0;
}
