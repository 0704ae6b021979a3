#include "toolkit/qt/TFailureBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace toolkit {

TFailureBox::TFailureBox(const QString& caption, const QString& text, QWidget* parent)
    : TFailureBox(caption, text, text, parent) {}

TFailureBox::TFailureBox(const QString& caption, const QString& shown, const QString& copied, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, caption, shown, QMessageBox::Ok, parent), copied_(copied) {
  // The text holds what the user typed: it is shown as it stands, never
  // interpreted as markup.
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setWindowModality(Qt::ApplicationModal);
}

void TFailureBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(copied_);
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

}  // namespace toolkit
