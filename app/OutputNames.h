// Which names of outputs stand for one file: two outputs written to it,
// one of them would be lost.
#pragma once

#include <string>

// Two outputs that would write the same file: "-" is the standard output,
// and so is any other name for it (/dev/stdout) and a name for the file it
// was sent to.
bool SameOutput(const std::string& first, const std::string& second);
// An output that names, not as the stream it is, the file the standard
// output was sent to: written beside what goes to the standard output, one
// of the two would be lost.
bool WritesStandardOutputsFile(const std::string& path);
