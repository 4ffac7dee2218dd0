// Widget tests run the real window classes on Qt's offscreen platform: no display is needed.
#include "Forms.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  Application->Initialize();
  Application->SetTitle("Nerim");
  const int result = RUN_ALL_TESTS();
  // Without a main form Run only releases the windows and Qt, so a leak check sees no leftovers.
  Application->Run();
  return result;
}
