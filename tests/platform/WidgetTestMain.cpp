// Widget tests run the platform's real widgets on Qt's offscreen platform, scaled if the program is
// built for a scale factor: no display is needed.
#include "Forms.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef NERIM_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", NERIM_SCALE_FACTOR);
#endif
  testing::InitGoogleTest(&argc, argv);
  Application->Initialize();
  Application->SetTitle("Plattformtest");
  int result = RUN_ALL_TESTS();
  // Without a main form, Run only releases the windows and Qt, as at the end of the program.
  Application->Run();
  return result;
}
