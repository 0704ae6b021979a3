// The program's command line: help, version, results, table and image
// without a window, or the window.
#pragma once

// Runs the program for its command line and returns its exit code:
// 0 done, 1 a failure (of the draw, of a file, no display), 2 a command
// line that cannot be read.
int RunCommandLine(int argc, char** argv);
