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

// Computes as "DISEGNA" in a fresh window would with the request's texts,
// and writes what it asks for: all or nothing.
int RunWithoutWindow(const Request& request);
// The window, started with the request's texts and size, drawing once if
// any value was given; where it cannot open, one line says why.
int RunWithWindow(int argc, char** argv, const Request& request);
