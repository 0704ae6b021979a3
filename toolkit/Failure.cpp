#include "toolkit/Failure.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <exception>

#include "runtime/NumericEnvironment.h"
#include "toolkit/Application.h"
#include "toolkit/FailureBox.h"

namespace toolkit {
namespace {

void ShowFailureBox(const std::string& caption, const std::string& text) {
  TFailureBox box(QString::fromStdString(caption), QString::fromStdString(text), QApplication::activeWindow());
  box.exec();
}

FailureReporter& Reporter() {
  static FailureReporter reporter = ShowFailureBox;
  return reporter;
}

}  // namespace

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

void SetFailureReporter(FailureReporter reporter) {
  Reporter() = reporter ? std::move(reporter) : FailureReporter(ShowFailureBox);
}

void ReportFailure(const std::string& message) {
  const std::string caption = Application ? Application->Title() : std::string();
  Reporter()(caption, message + ".");
}

void Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    rt::ResetNumericEnvironment();
    ReportFailure(failure.what());
  }
}

}  // namespace toolkit
