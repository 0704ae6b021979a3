// main() of the test programs that need the window toolkit: one
// application object for the whole run, on Qt's offscreen platform unless
// another is asked for (ctest runs the binary at build time to list tests).
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/TApplication.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
  setenv("QT_SCALE_FACTOR", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  toolkit::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
