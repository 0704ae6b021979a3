/*
 * Builds a critical message box from three versions of one message: the one drawn, the one given
 * to screen readers and the one the copy shortcut puts on the clipboard. The public constructors
 * delegate to the private one, which sets up the box. It also keeps the copied version for the key
 * handler.
 */
#include "toolkit/qt/FailureMessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include "toolkit/logic/FailureText.h"
#include "toolkit/qt/WindowStyle.h"

namespace toolkit {

FailureMessageBox::FailureMessageBox(const QString& caption, const QString& text, QWidget* parent)
    : FailureMessageBox(caption, text, text, text, parent) {}

FailureMessageBox::FailureMessageBox(const FailureReport& report, QWidget* parent)
    : FailureMessageBox(QString::fromStdString(report.Caption), QString::fromStdString(DisplayedFailureText(report)),
                        QString::fromStdString(SpokenFailureText(report)), QString::fromStdString(report.Text),
                        parent) {}

FailureMessageBox::FailureMessageBox(const QString& caption, const QString& shown, const QString& spoken,
                                     const QString& copied, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, caption, shown, QMessageBox::Ok, parent), copied_(copied) {
  // The text holds what the user typed: it is shown as it stands, never
  // interpreted as markup.
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setWindowModality(Qt::ApplicationModal);
  // The box looks as laid out, whatever the desktop's style and theme.
  UseWindowStyle(this);
  setPalette(WindowPalette());
  // Found by the object name Qt gives the label inside the box; without such a label the spoken
  // version is simply not set.
  if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setAccessibleName(spoken);
}

// The copy shortcut is taken before QMessageBox sees it; other keys go on to the base class.
void FailureMessageBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(copied_);
    event->accept();
    return;
  }
  QMessageBox::keyPressEvent(event);
}

}  // namespace toolkit
