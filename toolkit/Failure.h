// Reporting a failure that ended a command, and running handlers so that
// a failure never escapes into the event loop.
#pragma once

#include <functional>
#include <string>

#include "toolkit/logic/FailureText.h"

namespace toolkit {

// Receives failure reports.
using FailureReporter = std::function<void(const FailureReport& report)>;

// Replaces the reporter; an empty one restores the message box. Tests use
// it to capture reports without a modal box.
void SetFailureReporter(FailureReporter reporter);

// Reports `message` followed by a full stop (always appended), captioned
// with the application title: by default a message box with the stop icon
// and OK, the program's other windows taking no input while it is up.
// `quotedBegin` and `quotedLength` mark the user's text within the
// message, if it quotes one. Until the box is dismissed no handler runs
// (Dispatch); the box may still be up when this returns, where the side
// cannot hold its caller (Side.h).
void ReportFailure(const std::string& message, std::size_t quotedBegin = std::string::npos,
                   std::size_t quotedLength = 0);

// Runs an event handler as the event loop does: a failure ends the
// handler, the numeric environment is restored, and it is reported. While
// a report is up no handler runs: an activation that arrives then (a
// delayed click, a click queued behind the box) is dropped.
void Dispatch(const std::function<void()>& handler);

// Runs a handler that ends what is in progress (a drag and its band) as
// Dispatch does, but also while a report is up, which may be what ends it.
void DispatchEnd(const std::function<void()>& handler);

// Queues `handler` to run as an event (Dispatch) once the event loop takes
// it, from any thread; nothing where no event loop runs.
void QueueEvent(std::function<void()> handler);

// The application object's part (TApplication): for its life, how a
// handler is queued on its event loop (callable from any thread), and the
// title that captions the reports; empty ones when it ends.
void UseEventLoop(std::function<void(std::function<void()>)> post, std::string title);

}  // namespace toolkit
