/*
 * Hands the work to a second thread and returns only once it has finished, so the window can still
 * repaint meanwhile.
 */
#include <windows.h>

#include <thread>

#include "toolkit/Side.h"

namespace toolkit {

// Meanwhile only paints and the system's sent messages are taken.
void RunBesideTheWindow(const std::function<void()>& work) {
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!done) {
    work();
    return;
  }
  std::thread worker([&] {
    work();
    SetEvent(done);
  });
  while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
      DispatchMessageW(&message);
  }
  // The worker still signals `done`, so the handle closes only after the join.
  worker.join();
  CloseHandle(done);
}

}  // namespace toolkit
