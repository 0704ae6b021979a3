// main() of the test programs that need the window toolkit: one
// application object for the whole run, on Qt's offscreen platform with a
// 1280 x 1024 screen at 96 pixels per inch unless another platform is asked
// for (ctest runs the binary at build time to list tests).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "Poll.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/Media.h"

namespace {

// The threads of this process, the main one included.
long Threads() {
  std::error_code error;
  const std::filesystem::directory_iterator tasks("/proc/self/task", error);
  return error ? 1 : std::distance(tasks, std::filesystem::directory_iterator());
}

// Qt's painting starts pool threads, which end with the application; Qt
// stops waiting for each before the thread's last act frees its thread
// data. The leak checker runs at exit and would find that data unowned if
// it ran first (seen once under load): the threads are let end, within a
// deadline.
void LetThreadsEnd() {
  testing_support::PollUntil([] { return Threads() == 1; }, std::chrono::seconds(10));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" GRAFICI_OFFSCREEN_CONFIG, 0);
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
  setenv("QT_SCALE_FACTOR", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    toolkit::TApplication application(argc, argv);
    toolkit::SetMediaFolder(GRAFICI_MEDIA_FOLDER);  // this program carries the toolkit, not the module
    result = RUN_ALL_TESTS();
  }
  LetThreadsEnd();
  return result;
}
