// Waiting for a condition in a window test: the event loop runs until the
// condition holds or the deadline passes, never for a fixed time.
#pragma once

#include <QCoreApplication>
#include <QThread>
#include <chrono>

namespace testing_support {

template <class Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace testing_support
