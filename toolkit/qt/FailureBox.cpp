/*
 * Shows a failure report in a modal box, then returns the focus to the widget that had it, if that
 * still exists.
 */
#include <QApplication>
#include <QPointer>

#include "toolkit/SideDialogs.h"
#include "toolkit/qt/FailureMessageBox.h"

namespace toolkit {

void ShowFailureBox(const FailureReport& report) {
  const QPointer<QWidget> focus = QApplication::focusWidget();
  FailureMessageBox box(report, QApplication::activeWindow());
  box.exec();
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace toolkit
