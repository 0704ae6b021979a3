// Reporting a failure that ended a command, and running handlers so that
// a failure never escapes into the event loop.
#pragma once

#include <functional>
#include <string>

namespace toolkit {

// Receives the caption and the text of a failure report.
using FailureReporter = std::function<void(const std::string& caption, const std::string& text)>;

// Replaces the reporter; an empty one restores the message box. Tests use
// it to capture reports without a modal box.
void SetFailureReporter(FailureReporter reporter);

// Reports `message` followed by a full stop (always appended), captioned
// with the application title: by default a modal message box with the
// stop icon and OK.
void ReportFailure(const std::string& message);

// Runs an event handler as the event loop does: a failure ends the
// handler, the numeric environment is restored, and it is reported.
void Dispatch(const std::function<void()>& handler);

}  // namespace toolkit
