/*
 * Clicks the button on an unmodified Return or Enter and leaves the other keys to QPushButton.
 */
#include "toolkit/qt/PushButton.h"

#include <QKeyEvent>

namespace toolkit {

void PushButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    animateClick();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace toolkit
