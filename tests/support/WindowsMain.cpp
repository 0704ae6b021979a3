// main() of the Windows window suites: the application object made once
// the tests run (listing them needs no window system), on the display of
// the stage's run.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/TApplication.h"

namespace {

class WindowSystem : public ::testing::Environment {
 public:
  WindowSystem(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  void SetUp() override { application_ = std::make_unique<toolkit::TApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int& argc_;
  char** argv_;
  std::unique_ptr<toolkit::TApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new WindowSystem(argc, argv));
  return RUN_ALL_TESTS();
}
