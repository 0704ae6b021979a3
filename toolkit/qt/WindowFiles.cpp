#include "toolkit/WindowFiles.h"

#include <QEventLoop>
#include <exception>
#include <thread>

#include "platform/Files.h"

namespace toolkit {

void SaveFileFromWindow(const std::string& path, std::string contents) {
  std::exception_ptr failure;
  QEventLoop loop;
  std::thread writer([&] {
    try {
      platform::SaveFile(path, contents, platform::Patience::Window);
    } catch (...) {
      failure = std::current_exception();
    }
    // Quits the loop once it runs (a quit posted before it started is
    // taken when it starts).
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  writer.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace toolkit
