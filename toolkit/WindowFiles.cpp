// Writing a file from the window, alike on every window system.
#include "toolkit/WindowFiles.h"

#include <exception>

#include "platform/Files.h"
#include "toolkit/Side.h"

namespace toolkit {

void SaveFileFromWindow(const std::string& path, std::string contents) {
  std::exception_ptr failure;
  RunBesideTheWindow([&] {
    try {
      platform::SaveFile(path, contents, platform::Patience::Window);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
}

}  // namespace toolkit
