#include "toolkit/Failure.h"

#include <exception>

#include "runtime/Failure.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/Side.h"
#include "toolkit/TApplication.h"

namespace toolkit {
namespace {

FailureReporter& Reporter() {
  static FailureReporter reporter = ShowFailureBox;
  return reporter;
}

bool reporting = false;

// A report is up for the life of this object, however it ends.
class ReportingScope {
 public:
  ReportingScope() { reporting = true; }
  ~ReportingScope() { reporting = false; }
  ReportingScope(const ReportingScope&) = delete;
  ReportingScope& operator=(const ReportingScope&) = delete;
};

}  // namespace

void SetFailureReporter(FailureReporter reporter) {
  Reporter() = reporter ? std::move(reporter) : FailureReporter(ShowFailureBox);
}

void ReportFailure(const std::string& message, std::size_t quotedBegin, std::size_t quotedLength) {
  FailureReport report;
  report.Caption = Application ? Application->Title() : std::string();
  report.Text = message + ".";
  report.QuotedBegin = quotedBegin;
  report.QuotedLength = quotedLength;
  const ReportingScope scope;
  Reporter()(report);
}

void Dispatch(const std::function<void()>& handler) {
  if (reporting) return;
  DispatchEnd(handler);
}

void DispatchEnd(const std::function<void()>& handler) {
  if (reporting) {  // a failure now could not be reported: the box is up
    try {
      handler();
    } catch (...) {
      rt::ResetNumericEnvironment();
    }
    return;
  }
  try {
    handler();
  } catch (const rt::Failure& failure) {
    rt::ResetNumericEnvironment();
    ReportFailure(failure.Message(), failure.QuotedBegin(), failure.QuotedLength());
  } catch (const std::exception& failure) {
    rt::ResetNumericEnvironment();
    ReportFailure(failure.what());
  } catch (...) {
    // Nothing of ours throws anything else; whatever it is, the event
    // loop goes on and the user is told.
    rt::ResetNumericEnvironment();
    ReportFailure(rt::kUnexpectedFailure);
  }
}

}  // namespace toolkit
