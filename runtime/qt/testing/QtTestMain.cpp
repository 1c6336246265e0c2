#include <gtest/gtest.h>

#include <QApplication>

#include "Application.h"

// Window tests run on the offscreen platform with the programs' own set-up.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  Runtime::InitializeApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
