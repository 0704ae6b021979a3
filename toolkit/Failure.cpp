#include "toolkit/Failure.h"

#include <exception>
#include <mutex>
#include <utility>

#include "runtime/Failure.h"
#include "runtime/NumericEnvironment.h"
#include "toolkit/Side.h"

namespace toolkit {
namespace {

// The tests' reporter; none: the side's box.
FailureReporter& Reporter() {
  static FailureReporter reporter;
  return reporter;
}

// A report is up: from its start until its box is dismissed.
bool reporting = false;

// The application's event loop and title (UseEventLoop).
struct EventLoop {
  std::mutex mutex;  // the sound thread queues too
  std::function<void(std::function<void()>)> post;
  std::string title;
};
EventLoop& Loop() {
  static EventLoop* const loop = new EventLoop();  // (never destroyed: a thread may queue at the end)
  return *loop;
}

}  // namespace

void SetFailureReporter(FailureReporter reporter) { Reporter() = std::move(reporter); }

void ReportFailure(const std::string& message, std::size_t quotedBegin, std::size_t quotedLength) {
  FailureReport report;
  {
    const std::lock_guard lock(Loop().mutex);
    report.Caption = Loop().title;
  }
  report.Text = message + ".";
  report.QuotedBegin = quotedBegin;
  report.QuotedLength = quotedLength;
  reporting = true;
  try {
    if (Reporter()) {
      Reporter()(report);
      reporting = false;
    } else {
      ShowFailureBox(report, [] { reporting = false; });
    }
  } catch (...) {
    reporting = false;  // a report that fails is over all the same
    throw;
  }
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

void QueueEvent(std::function<void()> handler) {
  const std::lock_guard lock(Loop().mutex);
  if (Loop().post) Loop().post([handler = std::move(handler)] { Dispatch(handler); });
}

void UseEventLoop(std::function<void(std::function<void()>)> post, std::string title) {
  const std::lock_guard lock(Loop().mutex);
  Loop().post = std::move(post);
  Loop().title = std::move(title);
}

}  // namespace toolkit
