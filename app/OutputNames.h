// Which names of outputs stand for one file: two outputs written to it,
// one of them would be lost.
#pragma once

#include <string>

// Two outputs that would write the same file: "-" is the standard output,
// and so is any other name for it (/dev/stdout) and a name for the file it
// was sent to; two descriptors the shell opened for one file are one file.
bool SameOutput(const std::string& first, const std::string& second);
// An output that names, not as the stream it is, the file the standard
// output was sent to: written beside what goes to the standard output, one
// of the two would be lost.
bool WritesStandardOutputsFile(const std::string& path);
// An output that goes, as an open file, into the file of the standard
// output: "-", /dev/stdout, or a descriptor the shell opened for that file.
bool IntoStandardOutput(const std::string& path);
// ... as the standard output itself, or its duplicate: what is written
// there follows what the standard output wrote, and loses none of it.
bool AfterStandardOutput(const std::string& path);
