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
  return RUN_ALL_TESTS();
}
