#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "Application.h"

// Window tests run on the offscreen platform with the programs' own set-up.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Settings that a test stores go to the test folders, never the user's.
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  Runtime::InitializeApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
