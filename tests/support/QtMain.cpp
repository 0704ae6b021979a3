// main() of the test programs that need the window toolkit: one
// application object for the whole run, on Qt's offscreen platform with a
// 1280 x 1024 screen at 96 pixels per inch unless another platform is asked
// for (ctest runs the binary at build time to list tests).
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/TApplication.h"
#include "toolkit/qt/Media.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" GRAFICI_OFFSCREEN_CONFIG, 0);
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
  setenv("QT_SCALE_FACTOR", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  toolkit::TApplication application(argc, argv);
  toolkit::SetMediaFolder(GRAFICI_MEDIA_FOLDER);  // this program carries the toolkit, not the module
  return RUN_ALL_TESTS();
}
