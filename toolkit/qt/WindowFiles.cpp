#include <QEventLoop>
#include <thread>

#include "toolkit/Side.h"

namespace toolkit {

void RunBesideTheWindow(const std::function<void()>& work) {
  QEventLoop loop;
  std::thread worker([&] {
    work();
    // Quits the loop once it runs (a quit posted before it started is
    // taken when it starts).
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
}

}  // namespace toolkit
