/*
 * Runs handlers and turns what they throw into a report for the user. Dispatch catches the
 * exception and passes its message to ReportFailure, which builds the report and hands it to the
 * current reporter, at first the message box. The two share a flag that is up while the reporter
 * runs, so a handler dispatched from the box's own event loop returns without running.
 */
#include "toolkit/Failure.h"

#include <QApplication>
#include <QPointer>
#include <exception>

#include "runtime/Failure.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/TFailureBox.h"

namespace toolkit {
namespace {

// The message box; afterwards the focus returns to the control that had it.
void ShowFailureBox(const FailureReport& report) {
  const QPointer<QWidget> focus = QApplication::focusWidget();
  TFailureBox box(QString::fromStdString(report.Caption), QString::fromStdString(DisplayedFailureText(report)),
                  QString::fromStdString(report.Text), QApplication::activeWindow());
  box.exec();
  // The QPointer turns null if the control was destroyed while the box was open.
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

FailureReporter& Reporter() {
  static FailureReporter reporter = ShowFailureBox;
  return reporter;
}

bool reporting = false;

}  // namespace

void SetFailureReporter(FailureReporter reporter) {
  Reporter() = reporter ? std::move(reporter) : FailureReporter(ShowFailureBox);
}

void ReportFailure(const std::string& message, std::size_t quotedBegin, std::size_t quotedLength) {
  FailureReport report;
  report.Caption = Application ? Application->Title() : std::string();
  report.Text = message + ".";
  // The offsets still fit Text, since the full stop is added after the message.
  report.QuotedBegin = quotedBegin;
  report.QuotedLength = quotedLength;
  reporting = true;
  try {
    Reporter()(report);
  } catch (...) {
    // Without this, a reporter that throws would leave Dispatch dropping every later handler.
    reporting = false;
    throw;
  }
  reporting = false;
}

void Dispatch(const std::function<void()>& handler) {
  if (reporting) return;
  try {
    handler();
  } catch (const rt::Failure& failure) {
    rt::ResetNumericEnvironment();
    ReportFailure(failure.Message(), failure.QuotedBegin(), failure.QuotedLength());
  } catch (const std::exception& failure) {
    rt::ResetNumericEnvironment();
    ReportFailure(failure.what());
  }
}

}  // namespace toolkit
