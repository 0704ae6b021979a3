// Connecting to the window system: Qt's application object, made so that
// a window system that cannot be used is one line and exit code 1, never
// an abort with the window system's own messages.
#pragma once

#include <QApplication>
#include <memory>

#include "toolkit/TApplication.h"

namespace toolkit {

// Makes the application object. When the window system cannot be used (no
// display named, a platform without a screen, a screen of fewer than 16
// bits a pixel) and `noWindow` is set, throws WindowUnavailable; where Qt
// itself would end the process (a display out of reach, a platform plugin
// missing or failing), prints noWindow(cause) alone and ends the process
// with exit code 1 first. What Qt says while it connects is held back
// until the connection is made. With `noWindow` set, Qt's own warnings are
// kept off the terminal unless asked for (QT_LOGGING_RULES,
// QT_LOGGING_CONF, QT_DEBUG_PLUGINS).
std::unique_ptr<QApplication> ConnectToWindowSystem(int& argc, char** argv, const NoWindowLine& noWindow);

}  // namespace toolkit
