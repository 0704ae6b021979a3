#include "toolkit/qt/TFailureBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace toolkit {

TFailureBox::TFailureBox(const QString& caption, const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent) {
  // The text holds what the user typed: it is shown as it stands, never
  // interpreted as markup.
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setWindowModality(Qt::ApplicationModal);
}

void TFailureBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(text());
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

}  // namespace toolkit
