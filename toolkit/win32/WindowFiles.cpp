#include "toolkit/WindowFiles.h"

#include <windows.h>

#include <exception>
#include <thread>

#include "platform/Files.h"

namespace toolkit {

// Meanwhile only paints and the system's sent messages are taken: the
// user's input and the program's queued handlers wait.
void SaveFileFromWindow(const std::string& path, std::string contents) {
  std::exception_ptr failure;
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!done) {
    platform::SaveFile(path, contents, platform::Patience::Window);
    return;
  }
  std::thread writer([&] {
    try {
      platform::SaveFile(path, contents, platform::Patience::Window);
    } catch (...) {
      failure = std::current_exception();
    }
    SetEvent(done);
  });
  while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
      DispatchMessageW(&message);
  }
  writer.join();
  CloseHandle(done);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace toolkit
