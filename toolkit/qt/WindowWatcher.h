// Tells when the X server destroys a window of ours: another client may
// do that, and the program would otherwise live on without its window.
#pragma once

#include <QtGui/qwindowdefs.h>

#include <QAbstractNativeEventFilter>
#include <functional>

namespace toolkit {

class WindowWatcher : public QAbstractNativeEventFilter {
 public:
  // `ours` says whether a window is one of ours; `destroyed` runs when
  // such a window is destroyed.
  WindowWatcher(std::function<bool(WId)> ours, std::function<void()> destroyed);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<bool(WId)> ours_;
  std::function<void()> destroyed_;
};

}  // namespace toolkit
