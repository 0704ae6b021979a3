/*
 * Filters the application object's events and runs the callback on each LocaleChange sent to that
 * object itself, without keeping the event from its receiver.
 */
#include "toolkit/qt/SettingsWatcher.h"

#include <QEvent>

namespace toolkit {

SettingsWatcher::SettingsWatcher(QObject* application, std::function<void()> changed)
    : application_(application), changed_(std::move(changed)) {
  application_->installEventFilter(this);
}

bool SettingsWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == application_ && event->type() == QEvent::LocaleChange) changed_();
  return QObject::eventFilter(watched, event);
}

}  // namespace toolkit
