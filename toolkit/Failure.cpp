#include "toolkit/Failure.h"

#include <QApplication>
#include <exception>

#include "runtime/NumericEnvironment.h"
#include "toolkit/TApplication.h"
#include "toolkit/qt/TFailureBox.h"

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
