#include <QApplication>
#include <QPointer>

#include "toolkit/SideDialogs.h"
#include "toolkit/qt/TFailureBox.h"

namespace toolkit {

void ShowFailureBox(const FailureReport& report) {
  const QPointer<QWidget> focus = QApplication::focusWidget();
  TFailureBox box(report, QApplication::activeWindow());
  box.exec();
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace toolkit
