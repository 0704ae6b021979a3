// What the command line runs: the computation and its outputs without a
// window, or the window; and the lines the program writes about them.
#pragma once

#include <string>

#include "app/CommandLineOptions.h"

inline constexpr int kDone = 0, kFailed = 1, kUsage = 2;

// One line on the standard error. The user's texts in it keep their bytes
// but for control characters, which are shown as the window shows them,
// so that no escape sequence reaches the terminal.
void ErrorLine(const std::string& text);
// Writes to the standard output, or says that it cannot and why.
int WriteOut(const std::string& text);

// Two outputs that would write the same file: "-" is the standard output,
// and so is any other name for it (/dev/stdout) and a name for the file it
// was sent to.
bool SameOutput(const std::string& first, const std::string& second);
// An output that names, not as the stream it is, the file the standard
// output was sent to: written beside what goes to the standard output, one
// of the two would be lost.
bool WritesStandardOutputsFile(const std::string& path);

// Computes as "DISEGNA" in a fresh window would with the request's texts,
// and writes what it asks for: all or nothing.
int RunWithoutWindow(const Request& request);
// The window, started with the request's texts and size, drawing once if
// any value was given; where it cannot open, one line says why.
int RunWindow(int argc, char** argv, const Request& request);
