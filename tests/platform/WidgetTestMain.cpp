// Widget tests run the platform's real widgets on Qt's offscreen platform: no display is needed.
#include "Forms.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  Application->Initialize();
  Application->SetTitle("Plattformtest");
  int result = RUN_ALL_TESTS();
  // Without a main form, Run only releases the windows and Qt, as at the end of the program.
  Application->Run();
  return result;
}
