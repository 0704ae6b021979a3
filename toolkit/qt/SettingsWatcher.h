// Tells when the system announces that its settings (the locale among
// them) changed.
#pragma once

#include <QObject>
#include <functional>

namespace toolkit {

class SettingsWatcher : public QObject {
  Q_OBJECT

 public:
  // Runs `changed` on every announcement that reaches `application`.
  SettingsWatcher(QObject* application, std::function<void()> changed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* application_;
  std::function<void()> changed_;
};

}  // namespace toolkit
